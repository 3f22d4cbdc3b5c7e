<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>BotConnection</name>
    <message>
        <source>Cannot connect to %1 with TLS: this system offers no TLS library (OpenSSL 3).</source>
        <translation>Verbindung zu %1 mit TLS nicht möglich: Dieses System bietet keine TLS-Bibliothek (OpenSSL 3).</translation>
    </message>
    <message>
        <source>Cannot connect to %1: %2</source>
        <translation>Verbindung zu %1 nicht möglich: %2</translation>
    </message>
    <message>
        <source>The client certificate %1 and key %2 cannot be used for %3: %4.</source>
        <translation>Das Client-Zertifikat %1 und der Schlüssel %2 können nicht für %3 verwendet werden: %4.</translation>
    </message>
    <message>
        <source>TLS could not be set up for %1: %2.</source>
        <translation>TLS konnte für %1 nicht eingerichtet werden: %2.</translation>
    </message>
    <message>
        <source>The TLS handshake with %1 failed (%2). It may be a plain telnet port rather than a TLS one. Nothing was sent.</source>
        <translation>Der TLS-Handshake mit %1 ist fehlgeschlagen (%2). Vielleicht ist es ein einfacher Telnet-Port statt eines TLS-Ports. Es wurde nichts gesendet.</translation>
    </message>
    <message>
        <source>%1 closed the connection during the TLS handshake; it may not offer TLS on this port. Nothing was sent.</source>
        <translation>%1 hat die Verbindung während des TLS-Handshakes geschlossen; auf diesem Port wird TLS vielleicht nicht angeboten. Es wurde nichts gesendet.</translation>
    </message>
</context>
<context>
    <name>BotProfiles</name>
    <message>
        <source>The password of %1 is still written in plain text in %2: the keyring cannot take it (%3). It is used from there until the keyring can take it.</source>
        <translation>Das Passwort von %1 steht noch im Klartext in %2: Der Schlüsselbund kann es nicht aufnehmen (%3). Es wird von dort verwendet, bis der Schlüsselbund es aufnehmen kann.</translation>
    </message>
    <message>
        <source>This bot already exists</source>
        <translation>Dieser Bot existiert bereits</translation>
    </message>
    <message>
        <source>You can&apos;t have more than 50 bots.</source>
        <translation>Sie können nicht mehr als 50 Bots haben.</translation>
    </message>
    <message>
        <source>All parameters must be completedin the bot configuration.</source>
        <translation>Alle Parameter der Bot-Konfiguration müssen ausgefüllt sein.</translation>
    </message>
    <message>
        <source>You can&apos;t remove your unique bot.</source>
        <translation>Sie können Ihren einzigen Bot nicht entfernen.</translation>
    </message>
</context>
<context>
    <name>BotSession</name>
    <message>
        <source>The bot at %1 did not answer within %2 %3.</source>
        <translation>Der Bot unter %1 hat nicht innerhalb von %2 %3 geantwortet.</translation>
    </message>
    <message>
        <source>second</source>
        <translation>Sekunde</translation>
    </message>
    <message>
        <source>seconds</source>
        <translation>Sekunden</translation>
    </message>
    <message>
        <source>The bot at %1 has sent nothing in the %2 seconds since the connection opened, so the connection was closed.</source>
        <translation>Der Bot unter %1 hat in den %2 Sekunden seit dem Verbindungsaufbau nichts gesendet, daher wurde die Verbindung geschlossen.</translation>
    </message>
    <message>
        <source> If this is a TLS port (written +%1 in the bot&apos;s configuration), tick &quot;Use TLS&quot; for this bot or write its port as +%1.</source>
        <translation> Falls dies ein TLS-Port ist (in der Konfiguration des Bots als +%1 angegeben), aktivieren Sie „TLS verwenden“ für diesen Bot oder geben Sie seinen Port als +%1 an.</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Getrennt</translation>
    </message>
    <message>
        <source>Away</source>
        <translation>Abwesend</translation>
    </message>
    <message>
        <source>OnLine</source>
        <translation>Online</translation>
    </message>
    <message>
        <source>The keyring did not give the password of %1. Password:</source>
        <translation>Der Schlüsselbund hat das Passwort von %1 nicht herausgegeben. Passwort:</translation>
    </message>
    <message>
        <source>Reconnecting in %1 s</source>
        <translation>Erneutes Verbinden in %1 s</translation>
    </message>
    <message>
        <source>You are already connected !</source>
        <translation>Sie sind bereits verbunden!</translation>
    </message>
    <message>
        <source>Can&apos;t make connection<byte value="xd"/>
Check in the options section</source>
        <translation>Verbindung nicht möglich<byte value="xd"/>
Prüfen Sie die Optionen</translation>
    </message>
    <message>
        <source>An error has occured</source>
        <translation>Ein Fehler ist aufgetreten</translation>
    </message>
    <message>
        <source>Checking certificate</source>
        <translation>Zertifikat wird geprüft</translation>
    </message>
    <message>
        <source>Time reached.</source>
        <translation>Zeit abgelaufen.</translation>
    </message>
    <message>
        <source>Reconnecting</source>
        <translation>Erneutes Verbinden</translation>
    </message>
    <message>
        <source>You are already disconnected !</source>
        <translation>Sie sind bereits getrennt!</translation>
    </message>
    <message>
        <source>Error: Not connected</source>
        <translation>Fehler: Nicht verbunden</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
</context>
<context>
    <name>BotTab</name>
    <message>
        <source>Notices</source>
        <translation>Meldungen</translation>
    </message>
    <message>
        <source>Party line</source>
        <translation>Partyline</translation>
    </message>
    <message>
        <source>Input line</source>
        <translation>Eingabezeile</translation>
    </message>
    <message>
        <source>Users on the party line :</source>
        <translation>Benutzer in der Partyline :</translation>
    </message>
    <message>
        <source>Users on the party line</source>
        <translation>Benutzer in der Partyline</translation>
    </message>
    <message>
        <source> Informations : </source>
        <translation> Informationen : </translation>
    </message>
    <message>
        <source>Bot&apos;s name : </source>
        <translation>Name des Bots : </translation>
    </message>
    <message>
        <source>Status : </source>
        <translation>Status : </translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Getrennt</translation>
    </message>
    <message>
        <source>Nb of users : </source>
        <translation>Anz. Benutzer : </translation>
    </message>
    <message>
        <source>AWAY</source>
        <translation>ABWESEND</translation>
    </message>
    <message>
        <source>Received </source>
        <translation>Empfangen </translation>
    </message>
    <message>
        <source>Received lamp</source>
        <translation>Empfangsanzeige</translation>
    </message>
    <message>
        <source>Send </source>
        <translation>Senden </translation>
    </message>
    <message>
        <source>Send lamp</source>
        <translation>Sendeanzeige</translation>
    </message>
    <message>
        <source>Tab completes commands and nicks; Shift+Tab on an empty line moves to the user list</source>
        <translation>Tab vervollständigt Befehle und Nicks; Shift+Tab in einer leeren Zeile wechselt zur Benutzerliste</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Message of exit : </source>
        <translation>Nachricht beim Beenden : </translation>
    </message>
    <message>
        <source>Away</source>
        <translation>Abwesend</translation>
    </message>
    <message>
        <source>Message of away : </source>
        <translation>Abwesenheitsnachricht : </translation>
    </message>
    <message>
        <source>This person is not on the same bot that yours</source>
        <translation>Diese Person ist nicht auf demselben Bot wie Sie</translation>
    </message>
    <message>
        <source>Select a user in the list first.</source>
        <translation>Wählen Sie zuerst einen Benutzer in der Liste aus.</translation>
    </message>
    <message>
        <source>Whois</source>
        <translation>Whois</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>Boot</source>
        <translation>Rauswerfen</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Host</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>E-Mail</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Flags</source>
        <translation>Flags</translation>
    </message>
    <message>
        <source>Nick</source>
        <translation>Nick</translation>
    </message>
    <message>
        <source>Send File</source>
        <translation>Datei senden</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorieren</translation>
    </message>
    <message>
        <source>Listen</source>
        <translation>Zuhören</translation>
    </message>
    <message>
        <source>Note to send : </source>
        <translation>Zu sendende Notiz : </translation>
    </message>
    <message>
        <source>Boot Message</source>
        <translation>Nachricht zum Rauswerfen</translation>
    </message>
    <message>
        <source>Reason : </source>
        <translation>Grund : </translation>
    </message>
    <message>
        <source>Change info</source>
        <translation>Info ändern</translation>
    </message>
    <message>
        <source>New info for %1<byte value="xd"/>(first character with &apos;@&apos; will lock the info) : </source>
        <translation>Neue Info für %1<byte value="xd"/>(ein „@“ als erstes Zeichen sperrt die Info) : </translation>
    </message>
    <message>
        <source>Change E-Mail</source>
        <translation>E-Mail ändern</translation>
    </message>
    <message>
        <source>New E-Mail for %1 : </source>
        <translation>Neue E-Mail für %1 : </translation>
    </message>
    <message>
        <source>Change NickName</source>
        <translation>Nick ändern</translation>
    </message>
    <message>
        <source>New NickName for %1 : </source>
        <translation>Neuer Nick für %1 : </translation>
    </message>
    <message>
        <source>Send a file</source>
        <translation>Datei senden</translation>
    </message>
    <message>
        <source>Bots</source>
        <translation>Bots</translation>
    </message>
    <message>
        <source>Show the tree of linked bots</source>
        <translation>Den Baum der verbundenen Bots zeigen</translation>
    </message>
    <message>
        <source>Linked bots</source>
        <translation>Verbundene Bots</translation>
    </message>
    <message>
        <source>By bot</source>
        <translation>Nach Bot</translation>
    </message>
    <message>
        <source>Show the users grouped by the bot they are on</source>
        <translation>Die Benutzer nach ihrem Bot gruppiert zeigen</translation>
    </message>
    <message>
        <source>Users on the party line by bot</source>
        <translation>Benutzer in der Partyline nach Bot</translation>
    </message>
    <message>
        <source>Syntax of the command</source>
        <translation>Syntax des Befehls</translation>
    </message>
</context>
<context>
    <name>BotnetModel</name>
    <message>
        <source>Bot</source>
        <translation>Bot</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Benutzer</translation>
    </message>
</context>
<context>
    <name>ClientIdentity</name>
    <message>
        <source>A client certificate needs both a certificate file and a key file.</source>
        <translation>Ein Client-Zertifikat benötigt sowohl eine Zertifikatsdatei als auch eine Schlüsseldatei.</translation>
    </message>
    <message>
        <source>The client certificate file %1 cannot be read (%2).</source>
        <translation>Die Client-Zertifikatsdatei %1 kann nicht gelesen werden (%2).</translation>
    </message>
    <message>
        <source>The client certificate file %1 does not hold a PEM certificate.</source>
        <translation>Die Client-Zertifikatsdatei %1 enthält kein PEM-Zertifikat.</translation>
    </message>
    <message>
        <source>The key file %1 can be read by other users; make it private (chmod 600 %1) and connect again.</source>
        <translation>Die Schlüsseldatei %1 kann von anderen Benutzern gelesen werden; machen Sie sie privat (chmod 600 %1) und verbinden Sie sich erneut.</translation>
    </message>
    <message>
        <source>The key file %1 cannot be read (%2).</source>
        <translation>Die Schlüsseldatei %1 kann nicht gelesen werden (%2).</translation>
    </message>
    <message>
        <source>The key file %1 does not hold an unencrypted PEM private key.</source>
        <translation>Die Schlüsseldatei %1 enthält keinen unverschlüsselten privaten PEM-Schlüssel.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Opens and connects the bot profile &lt;profile&gt; (may be repeated).</source>
        <translation>Öffnet das Bot-Profil &lt;profile&gt; und verbindet es (mehrfach möglich).</translation>
    </message>
    <message>
        <source>Start a program of its own, even when one is running already.</source>
        <translation>Startet ein eigenes Programm, auch wenn schon eines läuft.</translation>
    </message>
    <message>
        <source>A desktop client for the party line of IRC bots such as Eggdrop.</source>
        <translation>Ein Desktop-Client für die Partyline von IRC-Bots wie Eggdrop.</translation>
    </message>
    <message>
        <source>A telnet://[USER@]HOST[:PORT] address to open (may be repeated).</source>
        <translation>Eine zu öffnende Adresse telnet://[USER@]HOST[:PORT] (mehrfach möglich).</translation>
    </message>
</context>
<context>
    <name>FileSettingsStorage</name>
    <message>
        <source> (held by %1, process %2)</source>
        <translation> (gehalten von %1, Prozess %2)</translation>
    </message>
    <message>
        <source>the lock file %1 could not be taken%2</source>
        <translation>die Sperrdatei %1 konnte nicht belegt werden%2</translation>
    </message>
    <message>
        <source>%1 is larger than %2 MiB</source>
        <translation>%1 ist größer als %2 MiB</translation>
    </message>
    <message>
        <source>%1 cannot be read (%2)</source>
        <translation>%1 kann nicht gelesen werden (%2)</translation>
    </message>
    <message>
        <source>%1 could not be read whole (%2)</source>
        <translation>%1 konnte nicht vollständig gelesen werden (%2)</translation>
    </message>
</context>
<context>
    <name>FindBar</name>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Previous match</source>
        <translation>Vorheriger Treffer</translation>
    </message>
    <message>
        <source>Previous match (Shift+Enter)</source>
        <translation>Vorheriger Treffer (Shift+Enter)</translation>
    </message>
    <message>
        <source>Next match</source>
        <translation>Nächster Treffer</translation>
    </message>
    <message>
        <source>Next match (Enter)</source>
        <translation>Nächster Treffer (Enter)</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Close (Escape)</source>
        <translation>Schließen (Escape)</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
</context>
<context>
    <name>LineView</name>
    <message>
        <source>New lines below</source>
        <translation>Neue Zeilen unten</translation>
    </message>
    <message>
        <source>No match</source>
        <translation>Kein Treffer</translation>
    </message>
    <message>
        <source>Copy link address</source>
        <translation>Linkadresse kopieren</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Alles auswählen</translation>
    </message>
    <message>
        <source>Find...</source>
        <translation>Suchen...</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>PellixTelnet - Version</source>
        <translation>PellixTelnet - Version</translation>
    </message>
    <message>
        <source>&amp;File system</source>
        <translation>&amp;Dateisystem</translation>
    </message>
    <message>
        <source>&amp;Away</source>
        <translation>&amp;Abwesend</translation>
    </message>
    <message>
        <source>&amp;Connect</source>
        <translation>&amp;Verbinden</translation>
    </message>
    <message>
        <source>&amp;Disconnect</source>
        <translation>&amp;Trennen</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>%1 on %2</source>
        <translation>%1 auf %2</translation>
    </message>
    <message>
        <source>New bot...</source>
        <translation>Neuer Bot...</translation>
    </message>
    <message>
        <source>New tab</source>
        <translation>Neuer Tab</translation>
    </message>
    <message>
        <source>Bot :</source>
        <translation>Bot :</translation>
    </message>
    <message>
        <source>Close %1</source>
        <translation>%1 schließen</translation>
    </message>
</context>
<context>
    <name>NewBotDialog</name>
    <message>
        <source>NewBot</source>
        <translation>Neuer Bot</translation>
    </message>
    <message>
        <source>Bot&apos;s name : </source>
        <translation>Name des Bots : </translation>
    </message>
    <message>
        <source>Bot&apos;s name</source>
        <translation>Name des Bots</translation>
    </message>
    <message>
        <source>Bot&apos;s adress : </source>
        <translation>Adresse des Bots : </translation>
    </message>
    <message>
        <source>Bot&apos;s address</source>
        <translation>Adresse des Bots</translation>
    </message>
    <message>
        <source>Bot&apos;s port : </source>
        <translation>Port des Bots : </translation>
    </message>
    <message>
        <source>Bot&apos;s port</source>
        <translation>Port des Bots</translation>
    </message>
    <message>
        <source>Use TLS</source>
        <translation>TLS verwenden</translation>
    </message>
    <message>
        <source>User Name : </source>
        <translation>Benutzername : </translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>User Password : </source>
        <translation>Benutzerpasswort : </translation>
    </message>
    <message>
        <source>User password</source>
        <translation>Benutzerpasswort</translation>
    </message>
    <message>
        <source>Client certificate :</source>
        <translation>Client-Zertifikat :</translation>
    </message>
    <message>
        <source>Client certificate</source>
        <translation>Client-Zertifikat</translation>
    </message>
    <message>
        <source>Client key :</source>
        <translation>Client-Schlüssel :</translation>
    </message>
    <message>
        <source>Client key</source>
        <translation>Client-Schlüssel</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>All parameters must be completed in the bot configuration.</source>
        <translation>Alle Parameter der Bot-Konfiguration müssen ausgefüllt sein.</translation>
    </message>
</context>
<context>
    <name>NotificationService</name>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Bot configuration</source>
        <translation>Bot-Konfiguration</translation>
    </message>
    <message>
        <source> Current bot </source>
        <translation> Aktueller Bot </translation>
    </message>
    <message>
        <source>Bot : </source>
        <translation>Bot : </translation>
    </message>
    <message>
        <source>Bot&apos;s adress : </source>
        <translation>Adresse des Bots : </translation>
    </message>
    <message>
        <source>Bot&apos;s address</source>
        <translation>Adresse des Bots</translation>
    </message>
    <message>
        <source>Bot&apos;s port : </source>
        <translation>Port des Bots : </translation>
    </message>
    <message>
        <source>Bot&apos;s port</source>
        <translation>Port des Bots</translation>
    </message>
    <message>
        <source>Use TLS</source>
        <translation>TLS verwenden</translation>
    </message>
    <message>
        <source>User Name : </source>
        <translation>Benutzername : </translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>User Password : </source>
        <translation>Benutzerpasswort : </translation>
    </message>
    <message>
        <source>User password</source>
        <translation>Benutzerpasswort</translation>
    </message>
    <message>
        <source>S&amp;ave</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Client certificate :</source>
        <translation>Client-Zertifikat :</translation>
    </message>
    <message>
        <source>Client certificate</source>
        <translation>Client-Zertifikat</translation>
    </message>
    <message>
        <source>Client key :</source>
        <translation>Client-Schlüssel :</translation>
    </message>
    <message>
        <source>Client key</source>
        <translation>Client-Schlüssel</translation>
    </message>
    <message>
        <source>Trusted certificate :</source>
        <translation>Vertrautes Zertifikat :</translation>
    </message>
    <message>
        <source>Trusted certificate</source>
        <translation>Vertrautes Zertifikat</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keines</translation>
    </message>
    <message>
        <source>The SHA-256 fingerprint of the bot&apos;s certificate, trusted always.</source>
        <translation>Der SHA-256-Fingerabdruck des Bot-Zertifikats, dem immer vertraut wird.</translation>
    </message>
    <message>
        <source>Forget</source>
        <translation>Vergessen</translation>
    </message>
    <message>
        <source> Bots </source>
        <translation> Bots </translation>
    </message>
    <message>
        <source>Bots</source>
        <translation>Bots</translation>
    </message>
    <message>
        <source>&amp;New Bot</source>
        <translation>&amp;Neuer Bot</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>Console configuration</source>
        <translation>Konsolenkonfiguration</translation>
    </message>
    <message>
        <source> Console </source>
        <translation> Konsole </translation>
    </message>
    <message>
        <source>Description :</source>
        <translation>Beschreibung :</translation>
    </message>
    <message>
        <source>Respective flag :</source>
        <translation>Zugehöriges Flag :</translation>
    </message>
    <message>
        <source>Private msgs/ctcps to the bot</source>
        <translation>Private Msgs/CTCPs an den Bot</translation>
    </message>
    <message>
        <source>Public talk and ctcps on the channel</source>
        <translation>Öffentliche Gespräche und CTCPs im Channel</translation>
    </message>
    <message>
        <source>Kicks/bans/mode changes on the channel</source>
        <translation>Kicks/Bans/Modusänderungen im Channel</translation>
    </message>
    <message>
        <source>Joins/parts/nick changes/signoffs/etc on the channel</source>
        <translation>Joins/Parts/Nickwechsel/Signoffs usw. im Channel</translation>
    </message>
    <message>
        <source>Bot links/unlinks/userfile-sharing</source>
        <translation>Bot-Links/-Unlinks/Userfile-Sharing</translation>
    </message>
    <message>
        <source>Server messages and connect/disconnects</source>
        <translation>Servermeldungen und Verbindungen/Trennungen</translation>
    </message>
    <message>
        <source>Msgs between IRCops (wallops)</source>
        <translation>Msgs zwischen IRCops (Wallops)</translation>
    </message>
    <message>
        <source>User commands (dcc and msg)</source>
        <translation>Benutzerbefehle (DCC und Msg)</translation>
    </message>
    <message>
        <source>Other bot notices [HIGHLY RECOMMANDED]</source>
        <translation>Meldungen anderer Bots [DRINGEND EMPFOHLEN]</translation>
    </message>
    <message>
        <source>File transfers and file-area commands</source>
        <translation>Dateiübertragungen und Dateibereich-Befehle</translation>
    </message>
    <message>
        <source>All raw text from the server</source>
        <translation>Sämtlicher Rohtext vom Server</translation>
    </message>
    <message>
        <source>Debug messages that only coders would care about</source>
        <translation>Debug-Meldungen, die nur Entwickler interessieren</translation>
    </message>
    <message>
        <source>Notes: All flags depends of your user flag on the bot. Ask to your masters for it.</source>
        <translation>Hinweis: Alle Flags hängen von Ihren Benutzer-Flags auf dem Bot ab. Fragen Sie Ihre Master danach.</translation>
    </message>
    <message>
        <source>Action on the bot</source>
        <translation>Aktionen auf dem Bot</translation>
    </message>
    <message>
        <source> On connect </source>
        <translation> Beim Verbinden </translation>
    </message>
    <message>
        <source>Sentences to write :</source>
        <translation>Zu sendende Zeilen :</translation>
    </message>
    <message>
        <source>Sentences to write</source>
        <translation>Zu sendende Zeilen</translation>
    </message>
    <message>
        <source>Be away</source>
        <translation>Abwesend sein</translation>
    </message>
    <message>
        <source>Reason :</source>
        <translation>Grund :</translation>
    </message>
    <message>
        <source>Away reason</source>
        <translation>Abwesenheitsgrund</translation>
    </message>
    <message>
        <source>Read your notes</source>
        <translation>Ihre Notizen lesen</translation>
    </message>
    <message>
        <source>On the bot</source>
        <translation>Auf dem Bot</translation>
    </message>
    <message>
        <source>with Quillbox (c)</source>
        <translation>mit Quillbox (c)</translation>
    </message>
    <message>
        <source>Parcourir</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <source> On boot from the party line </source>
        <translation> Beim Rauswerfen aus der Partyline </translation>
    </message>
    <message>
        <source>Reconnect automaticly</source>
        <translation>Automatisch neu verbinden</translation>
    </message>
    <message>
        <source>Revenge mode (check flags)</source>
        <translation>Rachemodus (Flags prüfen)</translation>
    </message>
    <message>
        <source>Revenge reason</source>
        <translation>Rachegrund</translation>
    </message>
    <message>
        <source>Put user in the ignore list</source>
        <translation>Benutzer auf die Ignorierliste setzen</translation>
    </message>
    <message>
        <source>Reconnect when the connection drops</source>
        <translation>Neu verbinden, wenn die Verbindung abbricht</translation>
    </message>
    <message>
        <source> Double click on user </source>
        <translation> Doppelklick auf Benutzer </translation>
    </message>
    <message>
        <source>Boot</source>
        <translation>Rauswerfen</translation>
    </message>
    <message>
        <source>Display info</source>
        <translation>Info anzeigen</translation>
    </message>
    <message>
        <source>Display adress</source>
        <translation>Adresse anzeigen</translation>
    </message>
    <message>
        <source>Send a note</source>
        <translation>Notiz senden</translation>
    </message>
    <message>
        <source>Get the match</source>
        <translation>Treffer abrufen</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorieren</translation>
    </message>
    <message>
        <source>Nothing</source>
        <translation>Nichts</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>Sonstiges</translation>
    </message>
    <message>
        <source>Echo On</source>
        <translation>Echo an</translation>
    </message>
    <message>
        <source>Automaticly disconnect after :</source>
        <translation>Automatisch trennen nach :</translation>
    </message>
    <message>
        <source>Automatically disconnect after minutes</source>
        <translation>Minuten bis zum automatischen Trennen</translation>
    </message>
    <message>
        <source>minutes.</source>
        <translation>Minuten.</translation>
    </message>
    <message>
        <source>Log all messages.</source>
        <translation>Alle Nachrichten protokollieren.</translation>
    </message>
    <message>
        <source>file :</source>
        <translation>Datei :</translation>
    </message>
    <message>
        <source>Log file</source>
        <translation>Protokolldatei</translation>
    </message>
    <message>
        <source>Beep if message contains your nick</source>
        <translation>Piepen, wenn eine Nachricht Ihren Nick enthält</translation>
    </message>
    <message>
        <source>Bot save configuration (ask to your masters for it)</source>
        <translation>Konfiguration auf dem Bot speichern (fragen Sie Ihre Master danach)</translation>
    </message>
    <message>
        <source>Keep the input history between runs</source>
        <translation>Eingabeverlauf zwischen Sitzungen behalten</translation>
    </message>
    <message>
        <source>Text encoding :</source>
        <translation>Textkodierung :</translation>
    </message>
    <message>
        <source>How this bot&apos;s users write text. Bots and clients of today use UTF-8; choose Latin-1 only for a bot whose users all write it.</source>
        <translation>Wie die Benutzer dieses Bots Text schreiben. Heutige Bots und Clients verwenden UTF-8; wählen Sie Latin-1 nur für einen Bot, dessen Benutzer alle Latin-1 schreiben.</translation>
    </message>
    <message>
        <source>Latin-1 (Windows-1252)</source>
        <translation>Latin-1 (Windows-1252)</translation>
    </message>
    <message>
        <source>Ignore list :</source>
        <translation>Ignorierliste :</translation>
    </message>
    <message>
        <source>Ignore list</source>
        <translation>Ignorierliste</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Text Document (*.txt);;All Files (*.*)</source>
        <translation>Textdokument (*.txt);;Alle Dateien (*.*)</translation>
    </message>
    <message>
        <source>reading the keyring...</source>
        <translation>Schlüsselbund wird gelesen...</translation>
    </message>
    <message>
        <source>keyring locked</source>
        <translation>Schlüsselbund gesperrt</translation>
    </message>
    <message>
        <source>keyring not answering</source>
        <translation>Schlüsselbund antwortet nicht</translation>
    </message>
    <message>
        <source>no keyring</source>
        <translation>kein Schlüsselbund</translation>
    </message>
    <message>
        <source>Do you really want to delete %1?</source>
        <translation>Möchten Sie %1 wirklich löschen?</translation>
    </message>
    <message>
        <source>Save logging file</source>
        <translation>Protokolldatei speichern</translation>
    </message>
</context>
<context>
    <name>Program</name>
    <message>
        <source>There is no bot profile named &quot;%1&quot;.</source>
        <translation>Es gibt kein Bot-Profil namens „%1“.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: %2.</source>
        <translation>„%1“ kann nicht geöffnet werden: %2.</translation>
    </message>
    <message>
        <source>Views</source>
        <translation>Ansichten</translation>
    </message>
</context>
<context>
    <name>QtPrompts</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
</context>
<context>
    <name>SecretInputLine</name>
    <message>
        <source>password</source>
        <translation>Passwort</translation>
    </message>
</context>
<context>
    <name>SecretStore</name>
    <message>
        <source>the secret store did not answer</source>
        <translation>der Passwortspeicher hat nicht geantwortet</translation>
    </message>
    <message>
        <source>Passwords cannot be saved on this desktop (%1). They are kept in memory for this run only.</source>
        <translation>Passwörter können auf diesem Desktop nicht gespeichert werden (%1). Sie werden nur für diese Sitzung im Arbeitsspeicher gehalten.</translation>
    </message>
    <message>
        <source>the desktop has no secret service</source>
        <translation>der Desktop bietet keinen Secret Service</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <source>The settings file was not read: %1. Pellix Telnet starts without its profiles and leaves the file as it is; nothing is written to it until it can be read whole. Repair or move the file, then start Pellix Telnet again.</source>
        <translation>Die Einstellungsdatei wurde nicht gelesen: %1. Pellix Telnet startet ohne seine Profile und lässt die Datei unverändert; es wird nichts hineingeschrieben, bis sie vollständig gelesen werden kann. Reparieren oder verschieben Sie die Datei und starten Sie Pellix Telnet dann erneut.</translation>
    </message>
</context>
<context>
    <name>StartupWindow</name>
    <message>
        <source>Pellix Telnet - Startup</source>
        <translation>Pellix Telnet - Start</translation>
    </message>
    <message>
        <source>Pellix Telnet</source>
        <translation>Pellix Telnet</translation>
    </message>
    <message>
        <source>A client for the party line of IRC bots.</source>
        <translation>Ein Client für die Partyline von IRC-Bots.</translation>
    </message>
    <message>
        <source>Written by the Pellix Telnet developers.</source>
        <translation>Geschrieben von den Entwicklern von Pellix Telnet.</translation>
    </message>
    <message>
        <source>Free software under the GNU GPL, version 3 or later</source>
        <translation>Freie Software unter der GNU GPL, Version 3 oder später</translation>
    </message>
    <message>
        <source>Home Page : </source>
        <translation>Homepage : </translation>
    </message>
    <message>
        <source>Don&apos;t show this window at start</source>
        <translation>Dieses Fenster beim Start nicht anzeigen</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Report problems at
</source>
        <translation>Probleme melden unter
</translation>
    </message>
</context>
<context>
    <name>TelnetLink</name>
    <message>
        <source>it is not a telnet:// address</source>
        <translation>es ist keine telnet://-Adresse</translation>
    </message>
    <message>
        <source>it names no host</source>
        <translation>es nennt keinen Host</translation>
    </message>
    <message>
        <source>its port is not one from 1 to 65535</source>
        <translation>sein Port liegt nicht zwischen 1 und 65535</translation>
    </message>
    <message>
        <source>it holds more than a user, a host and a port</source>
        <translation>es enthält mehr als einen Benutzer, einen Host und einen Port</translation>
    </message>
</context>
<context>
    <name>TlsControls</name>
    <message>
        <source>PEM files (*.pem *.crt *.key);;All files (*)</source>
        <translation>PEM-Dateien (*.pem *.crt *.key);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Client certificate</source>
        <translation>Client-Zertifikat</translation>
    </message>
    <message>
        <source>Client key</source>
        <translation>Client-Schlüssel</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>Show/Hide</source>
        <translation>Anzeigen/Verbergen</translation>
    </message>
    <message>
        <source>Connect all</source>
        <translation>Alle verbinden</translation>
    </message>
    <message>
        <source>Disconnect all</source>
        <translation>Alle trennen</translation>
    </message>
    <message>
        <source>Close to tray</source>
        <translation>In den Infobereich schließen</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Pellix Telnet: %1 of %2 bots connected</source>
        <translation>Pellix Telnet: %1 von %2 Bots verbunden</translation>
    </message>
    <message>
        <source>, %1 unread</source>
        <translation>, %1 ungelesen</translation>
    </message>
    <message>
        <source>, you were named</source>
        <translation>, Sie wurden genannt</translation>
    </message>
</context>
<context>
    <name>TrustDecision</name>
    <message>
        <source>The certificate of %1</source>
        <translation>Das Zertifikat von %1</translation>
    </message>
    <message>
        <source>A certificate in the chain of %1 (%2)</source>
        <translation>Ein Zertifikat in der Kette von %1 (%2)</translation>
    </message>
    <message>
        <source>valid from %1 until %2</source>
        <translation>gültig von %1 bis %2</translation>
    </message>
    <message>
        <source>is not valid yet (%1)</source>
        <translation>ist noch nicht gültig (%1)</translation>
    </message>
    <message>
        <source>expired on %1 (%2)</source>
        <translation>ist am %1 abgelaufen (%2)</translation>
    </message>
    <message>
        <source>%1 %2. Nothing was sent.</source>
        <translation>%1 %2. Es wurde nichts gesendet.</translation>
    </message>
    <message>
        <source>%1 sent no certificate. Nothing was sent.</source>
        <translation>%1 hat kein Zertifikat gesendet. Es wurde nichts gesendet.</translation>
    </message>
    <message>
        <source>The certificate of %1 has changed: its SHA-256 fingerprint is %2, but the one trusted for this bot is %3. Nothing was sent. If the bot&apos;s owner has changed the certificate, use Forget beside the trusted certificate in the options, then connect again.</source>
        <translation>Das Zertifikat von %1 hat sich geändert: Sein SHA-256-Fingerabdruck ist %2, aber der für diesen Bot vertraute ist %3. Es wurde nichts gesendet. Falls der Besitzer des Bots das Zertifikat geändert hat, verwenden Sie in den Optionen „Vergessen“ neben dem vertrauten Zertifikat und verbinden Sie sich dann erneut.</translation>
    </message>
</context>
<context>
    <name>TrustDialog</name>
    <message>
        <source>Certificate</source>
        <translation>Zertifikat</translation>
    </message>
    <message>
        <source>Subject :</source>
        <translation>Inhaber :</translation>
    </message>
    <message>
        <source>Issuer :</source>
        <translation>Aussteller :</translation>
    </message>
    <message>
        <source>Valid from :</source>
        <translation>Gültig ab :</translation>
    </message>
    <message>
        <source>Valid until :</source>
        <translation>Gültig bis :</translation>
    </message>
    <message>
        <source>SHA-256 fingerprint :</source>
        <translation>SHA-256-Fingerabdruck :</translation>
    </message>
    <message>
        <source>Compare this fingerprint with the one the bot&apos;s owner gives you, for example from: openssl x509 -noout -fingerprint -sha256 -in CERT</source>
        <translation>Vergleichen Sie diesen Fingerabdruck mit dem, den Ihnen der Besitzer des Bots nennt, zum Beispiel aus: openssl x509 -noout -fingerprint -sha256 -in CERT</translation>
    </message>
    <message>
        <source>Trust always</source>
        <translation>Immer vertrauen</translation>
    </message>
    <message>
        <source>Trust once</source>
        <translation>Einmal vertrauen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>The certificate of %1 is not trusted by the system%2</source>
        <translation>Das Zertifikat von %1 ist für das System nicht vertrauenswürdig%2</translation>
    </message>
</context>
<context>
    <name>UserFlagsDialog</name>
    <message>
        <source>EXPERIMENTAL... DONT USE IT</source>
        <translation>EXPERIMENTELL... NICHT VERWENDEN</translation>
    </message>
    <message>
        <source>Change attributes for : </source>
        <translation>Attribute ändern für : </translation>
    </message>
    <message>
        <source>Description :</source>
        <translation>Beschreibung :</translation>
    </message>
    <message>
        <source>Flag :</source>
        <translation>Flag :</translation>
    </message>
    <message>
        <source>op (bot will give this user chanop)</source>
        <translation>op (Bot gibt diesem Benutzer Chanop)</translation>
    </message>
    <message>
        <source>master (user is a master for the channel)</source>
        <translation>master (Benutzer ist Master des Channels)</translation>
    </message>
    <message>
        <source>owner (user is an owner for the channel)</source>
        <translation>owner (Benutzer ist Besitzer des Channels)</translation>
    </message>
    <message>
        <source>botnet master (user is a botnet master)</source>
        <translation>botnet master (Benutzer ist Botnet-Master)</translation>
    </message>
    <message>
        <source>xfer (user has file-area access)</source>
        <translation>xfer (Benutzer hat Zugriff auf den Dateibereich)</translation>
    </message>
    <message>
        <source>janitor (user is a file-area master)</source>
        <translation>janitor (Benutzer ist Master des Dateibereichs)</translation>
    </message>
    <message>
        <source>party-line (user has party-line access)</source>
        <translation>party-line (Benutzer hat Zugriff auf die Partyline)</translation>
    </message>
    <message>
        <source>common (user record is a common-access site)</source>
        <translation>common (Benutzereintrag ist ein gemeinsam genutzter Zugang)</translation>
    </message>
    <message>
        <source>unshared (not sent to other share-bots)</source>
        <translation>unshared (wird nicht an andere Share-Bots gesendet)</translation>
    </message>
    <message>
        <source> bot (user is another bot)</source>
        <translation> bot (Benutzer ist ein anderer Bot)</translation>
    </message>
    <message>
        <source>deop (bot will not allow this user to become a chanop)</source>
        <translation>deop (Bot lässt diesen Benutzer nicht Chanop werden)</translation>
    </message>
    <message>
        <source>friend (user is not punished for doing bad things)</source>
        <translation>friend (Benutzer wird für schlechtes Verhalten nicht bestraft)</translation>
    </message>
    <message>
        <source>kick (user is auto-kicked)</source>
        <translation>kick (Benutzer wird automatisch gekickt)</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>UserInfoDialog</name>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Information on : </source>
        <translation>Informationen zu : </translation>
    </message>
    <message>
        <source>HANDLE : </source>
        <translation>NICK : </translation>
    </message>
    <message>
        <source>PASS : </source>
        <translation>PASSWORT : </translation>
    </message>
    <message>
        <source>NOTES : </source>
        <translation>NOTIZEN : </translation>
    </message>
    <message>
        <source>FLAGS : </source>
        <translation>FLAGS : </translation>
    </message>
    <message>
        <source>LAST : </source>
        <translation>ZULETZT : </translation>
    </message>
    <message>
        <source>HOSTS : </source>
        <translation>HOSTS : </translation>
    </message>
    <message>
        <source>EMAIL : </source>
        <translation>E-MAIL : </translation>
    </message>
    <message>
        <source>INFO : </source>
        <translation>INFO : </translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>UsersByBotModel</name>
    <message>
        <source>%1 (%2)</source>
        <extracomment>A bot in the user list grouped by bot: its name and how many of the users are on it.</extracomment>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>ViewOptionsPage</name>
    <message>
        <source>Colours :</source>
        <translation>Farben :</translation>
    </message>
    <message>
        <source>Follow the desktop</source>
        <translation>Wie der Desktop</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Hell</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Dunkel</translation>
    </message>
    <message>
        <source>Show times</source>
        <translation>Uhrzeit anzeigen</translation>
    </message>
    <message>
        <source>Time format</source>
        <translation>Zeitformat</translation>
    </message>
    <message>
        <source>HH:MM</source>
        <translation>HH:MM</translation>
    </message>
    <message>
        <source>HH:MM:SS</source>
        <translation>HH:MM:SS</translation>
    </message>
    <message>
        <source>Colour each nick</source>
        <translation>Jeden Nick einfärben</translation>
    </message>
    <message>
        <source>Font :</source>
        <translation>Schrift :</translation>
    </message>
    <message>
        <source>Choose...</source>
        <translation>Auswählen...</translation>
    </message>
    <message>
        <source>Fixed width</source>
        <translation>Feste Breite</translation>
    </message>
    <message>
        <source>The desktop&apos;s fixed-width font, for the bots&apos; tables</source>
        <translation>Die Schrift mit fester Breite des Desktops, für die Tabellen der Bots</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Size :</source>
        <translation>Größe :</translation>
    </message>
    <message>
        <source> pt</source>
        <translation> pt</translation>
    </message>
    <message>
        <source>Ctrl+plus, Ctrl+minus and Ctrl+0 zoom the views.</source>
        <translation>Ctrl+plus, Ctrl+minus und Ctrl+0 zoomen die Ansichten.</translation>
    </message>
    <message>
        <source>Font of the views</source>
        <translation>Schrift der Ansichten</translation>
    </message>
</context>
</TS>
