<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>BotConnection</name>
    <message>
        <source>Cannot connect to %1 with TLS: this system offers no TLS library (OpenSSL 3).</source>
        <translation>Impossible de se connecter à %1 en TLS : ce système ne fournit aucune bibliothèque TLS (OpenSSL 3).</translation>
    </message>
    <message>
        <source>Cannot connect to %1: %2</source>
        <translation>Impossible de se connecter à %1 : %2</translation>
    </message>
    <message>
        <source>The client certificate %1 and key %2 cannot be used for %3: %4.</source>
        <translation>Le certificat client %1 et la clé %2 ne peuvent pas être utilisés pour %3 : %4.</translation>
    </message>
    <message>
        <source>TLS could not be set up for %1: %2.</source>
        <translation>Impossible de configurer TLS pour %1 : %2.</translation>
    </message>
    <message>
        <source>The TLS handshake with %1 failed (%2). It may be a plain telnet port rather than a TLS one. Nothing was sent.</source>
        <translation>La négociation TLS avec %1 a échoué (%2). Il s&apos;agit peut-être d&apos;un port telnet simple plutôt que d&apos;un port TLS. Rien n&apos;a été envoyé.</translation>
    </message>
    <message>
        <source>%1 closed the connection during the TLS handshake; it may not offer TLS on this port. Nothing was sent.</source>
        <translation>%1 a fermé la connexion pendant la négociation TLS ; ce port ne propose peut-être pas TLS. Rien n&apos;a été envoyé.</translation>
    </message>
</context>
<context>
    <name>BotProfiles</name>
    <message>
        <source>The password of %1 is still written in plain text in %2: the keyring cannot take it (%3). It is used from there until the keyring can take it.</source>
        <translation>Le mot de passe de %1 est encore écrit en clair dans %2 : le trousseau de clés ne peut pas le prendre (%3). Il est lu depuis ce fichier jusqu&apos;à ce que le trousseau de clés puisse le prendre.</translation>
    </message>
    <message>
        <source>This bot already exists</source>
        <translation>Ce bot existe déjà</translation>
    </message>
    <message>
        <source>You can&apos;t have more than 50 bots.</source>
        <translation>Vous ne pouvez pas avoir plus de 50 bots.</translation>
    </message>
    <message>
        <source>All parameters must be completedin the bot configuration.</source>
        <translation>Tous les paramètres doivent être remplis dans la configuration du bot.</translation>
    </message>
    <message>
        <source>You can&apos;t remove your unique bot.</source>
        <translation>Vous ne pouvez pas supprimer votre seul bot.</translation>
    </message>
</context>
<context>
    <name>BotSession</name>
    <message>
        <source>The bot at %1 did not answer within %2 %3.</source>
        <translation>Le bot à l&apos;adresse %1 n&apos;a pas répondu dans un délai de %2 %3.</translation>
    </message>
    <message>
        <source>second</source>
        <translation>seconde</translation>
    </message>
    <message>
        <source>seconds</source>
        <translation>secondes</translation>
    </message>
    <message>
        <source>The bot at %1 has sent nothing in the %2 seconds since the connection opened, so the connection was closed.</source>
        <translation>Le bot à l&apos;adresse %1 n&apos;a rien envoyé dans les %2 secondes suivant l&apos;ouverture de la connexion ; la connexion a donc été fermée.</translation>
    </message>
    <message>
        <source> If this is a TLS port (written +%1 in the bot&apos;s configuration), tick &quot;Use TLS&quot; for this bot or write its port as +%1.</source>
        <translation> S&apos;il s&apos;agit d&apos;un port TLS (noté +%1 dans la configuration du bot), cochez « Utiliser TLS » pour ce bot ou écrivez son port sous la forme +%1.</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Déconnecté</translation>
    </message>
    <message>
        <source>Away</source>
        <translation>Absent</translation>
    </message>
    <message>
        <source>OnLine</source>
        <translation>En ligne</translation>
    </message>
    <message>
        <source>The keyring did not give the password of %1. Password:</source>
        <translation>Le trousseau de clés n&apos;a pas fourni le mot de passe de %1. Mot de passe :</translation>
    </message>
    <message>
        <source>Reconnecting in %1 s</source>
        <translation>Reconnexion dans %1 s</translation>
    </message>
    <message>
        <source>You are already connected !</source>
        <translation>Vous êtes déjà connecté !</translation>
    </message>
    <message>
        <source>Can&apos;t make connection<byte value="xd"/>
Check in the options section</source>
        <translation>Connexion impossible<byte value="xd"/>
Vérifiez la section des options</translation>
    </message>
    <message>
        <source>An error has occured</source>
        <translation>Une erreur s&apos;est produite</translation>
    </message>
    <message>
        <source>Checking certificate</source>
        <translation>Vérification du certificat</translation>
    </message>
    <message>
        <source>Time reached.</source>
        <translation>Délai écoulé.</translation>
    </message>
    <message>
        <source>Reconnecting</source>
        <translation>Reconnexion</translation>
    </message>
    <message>
        <source>You are already disconnected !</source>
        <translation>Vous êtes déjà déconnecté !</translation>
    </message>
    <message>
        <source>Error: Not connected</source>
        <translation>Erreur : non connecté</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
</context>
<context>
    <name>BotTab</name>
    <message>
        <source>Notices</source>
        <translation>Notices</translation>
    </message>
    <message>
        <source>Party line</source>
        <translation>Party-line</translation>
    </message>
    <message>
        <source>Input line</source>
        <translation>Ligne de saisie</translation>
    </message>
    <message>
        <source>Users on the party line :</source>
        <translation>Utilisateurs sur la party-line :</translation>
    </message>
    <message>
        <source>Users on the party line</source>
        <translation>Utilisateurs sur la party-line</translation>
    </message>
    <message>
        <source> Informations : </source>
        <translation> Informations : </translation>
    </message>
    <message>
        <source>Bot&apos;s name : </source>
        <translation>Nom du bot : </translation>
    </message>
    <message>
        <source>Status : </source>
        <translation>État : </translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Déconnecté</translation>
    </message>
    <message>
        <source>Nb of users : </source>
        <translation>Nb d&apos;utilisateurs : </translation>
    </message>
    <message>
        <source>AWAY</source>
        <translation>ABSENT</translation>
    </message>
    <message>
        <source>Received </source>
        <translation>Reçu </translation>
    </message>
    <message>
        <source>Received lamp</source>
        <translation>Voyant de réception</translation>
    </message>
    <message>
        <source>Send </source>
        <translation>Envoi </translation>
    </message>
    <message>
        <source>Send lamp</source>
        <translation>Voyant d&apos;envoi</translation>
    </message>
    <message>
        <source>Tab completes commands and nicks; Shift+Tab on an empty line moves to the user list</source>
        <translation>Tab complète les commandes et les pseudos ; Shift+Tab sur une ligne vide passe à la liste des utilisateurs</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Message of exit : </source>
        <translation>Message de départ : </translation>
    </message>
    <message>
        <source>Away</source>
        <translation>Absent</translation>
    </message>
    <message>
        <source>Message of away : </source>
        <translation>Message d&apos;absence : </translation>
    </message>
    <message>
        <source>This person is not on the same bot that yours</source>
        <translation>Cette personne n&apos;est pas sur le même bot que vous</translation>
    </message>
    <message>
        <source>Select a user in the list first.</source>
        <translation>Sélectionnez d&apos;abord un utilisateur dans la liste.</translation>
    </message>
    <message>
        <source>Whois</source>
        <translation>Whois</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Boot</source>
        <translation>Éjecter</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Hôte</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>E-Mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Flags</source>
        <translation>Flags</translation>
    </message>
    <message>
        <source>Nick</source>
        <translation>Pseudo</translation>
    </message>
    <message>
        <source>Send File</source>
        <translation>Envoyer un fichier</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorer</translation>
    </message>
    <message>
        <source>Listen</source>
        <translation>Écouter</translation>
    </message>
    <message>
        <source>Note to send : </source>
        <translation>Note à envoyer : </translation>
    </message>
    <message>
        <source>Boot Message</source>
        <translation>Message d&apos;éjection</translation>
    </message>
    <message>
        <source>Reason : </source>
        <translation>Raison : </translation>
    </message>
    <message>
        <source>Change info</source>
        <translation>Modifier l&apos;info</translation>
    </message>
    <message>
        <source>New info for %1<byte value="xd"/>(first character with &apos;@&apos; will lock the info) : </source>
        <translation>Nouvelle info pour %1<byte value="xd"/>(un « @ » en premier caractère verrouille l&apos;info) : </translation>
    </message>
    <message>
        <source>Change E-Mail</source>
        <translation>Modifier l&apos;e-mail</translation>
    </message>
    <message>
        <source>New E-Mail for %1 : </source>
        <translation>Nouvel e-mail pour %1 : </translation>
    </message>
    <message>
        <source>Change NickName</source>
        <translation>Modifier le pseudo</translation>
    </message>
    <message>
        <source>New NickName for %1 : </source>
        <translation>Nouveau pseudo pour %1 : </translation>
    </message>
    <message>
        <source>Send a file</source>
        <translation>Envoyer un fichier</translation>
    </message>
    <message>
        <source>Bots</source>
        <translation>Bots</translation>
    </message>
    <message>
        <source>Show the tree of linked bots</source>
        <translation>Afficher l&apos;arbre des bots liés</translation>
    </message>
    <message>
        <source>Linked bots</source>
        <translation>Bots liés</translation>
    </message>
    <message>
        <source>By bot</source>
        <translation>Par bot</translation>
    </message>
    <message>
        <source>Show the users grouped by the bot they are on</source>
        <translation>Afficher les utilisateurs groupés par bot</translation>
    </message>
    <message>
        <source>Users on the party line by bot</source>
        <translation>Utilisateurs sur la party-line par bot</translation>
    </message>
    <message>
        <source>Syntax of the command</source>
        <translation>Syntaxe de la commande</translation>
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
        <translation>Utilisateurs</translation>
    </message>
</context>
<context>
    <name>ClientIdentity</name>
    <message>
        <source>A client certificate needs both a certificate file and a key file.</source>
        <translation>Un certificat client nécessite à la fois un fichier de certificat et un fichier de clé.</translation>
    </message>
    <message>
        <source>The client certificate file %1 cannot be read (%2).</source>
        <translation>Le fichier de certificat client %1 ne peut pas être lu (%2).</translation>
    </message>
    <message>
        <source>The client certificate file %1 does not hold a PEM certificate.</source>
        <translation>Le fichier de certificat client %1 ne contient pas de certificat PEM.</translation>
    </message>
    <message>
        <source>The key file %1 can be read by other users; make it private (chmod 600 %1) and connect again.</source>
        <translation>Le fichier de clé %1 est lisible par d&apos;autres utilisateurs ; rendez-le privé (chmod 600 %1) puis reconnectez-vous.</translation>
    </message>
    <message>
        <source>The key file %1 cannot be read (%2).</source>
        <translation>Le fichier de clé %1 ne peut pas être lu (%2).</translation>
    </message>
    <message>
        <source>The key file %1 does not hold an unencrypted PEM private key.</source>
        <translation>Le fichier de clé %1 ne contient pas de clé privée PEM non chiffrée.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Opens and connects the bot profile &lt;profile&gt; (may be repeated).</source>
        <translation>Ouvre et connecte le profil de bot &lt;profile&gt; (répétable).</translation>
    </message>
    <message>
        <source>Start a program of its own, even when one is running already.</source>
        <translation>Démarre un programme à part, même si un autre tourne déjà.</translation>
    </message>
    <message>
        <source>A desktop client for the party line of IRC bots such as Eggdrop.</source>
        <translation>Un client de bureau pour la party-line des bots IRC comme Eggdrop.</translation>
    </message>
    <message>
        <source>A telnet://[USER@]HOST[:PORT] address to open (may be repeated).</source>
        <translation>Une adresse telnet://[USER@]HOST[:PORT] à ouvrir (répétable).</translation>
    </message>
</context>
<context>
    <name>FileSettingsStorage</name>
    <message>
        <source> (held by %1, process %2)</source>
        <translation> (détenu par %1, processus %2)</translation>
    </message>
    <message>
        <source>the lock file %1 could not be taken%2</source>
        <translation>le fichier de verrou %1 n&apos;a pas pu être acquis%2</translation>
    </message>
    <message>
        <source>%1 is larger than %2 MiB</source>
        <translation>%1 dépasse %2 Mio</translation>
    </message>
    <message>
        <source>%1 cannot be read (%2)</source>
        <translation>%1 ne peut pas être lu (%2)</translation>
    </message>
    <message>
        <source>%1 could not be read whole (%2)</source>
        <translation>%1 n&apos;a pas pu être lu entièrement (%2)</translation>
    </message>
</context>
<context>
    <name>FindBar</name>
    <message>
        <source>Find</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Previous match</source>
        <translation>Résultat précédent</translation>
    </message>
    <message>
        <source>Previous match (Shift+Enter)</source>
        <translation>Résultat précédent (Shift+Entrée)</translation>
    </message>
    <message>
        <source>Next match</source>
        <translation>Résultat suivant</translation>
    </message>
    <message>
        <source>Next match (Enter)</source>
        <translation>Résultat suivant (Entrée)</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Close (Escape)</source>
        <translation>Fermer (Échap)</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
</context>
<context>
    <name>LineView</name>
    <message>
        <source>New lines below</source>
        <translation>Nouvelles lignes plus bas</translation>
    </message>
    <message>
        <source>No match</source>
        <translation>Aucun résultat</translation>
    </message>
    <message>
        <source>Copy link address</source>
        <translation>Copier l&apos;adresse du lien</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>Find...</source>
        <translation>Rechercher...</translation>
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
        <translation>&amp;Fichiers</translation>
    </message>
    <message>
        <source>&amp;Away</source>
        <translation>&amp;Absent</translation>
    </message>
    <message>
        <source>&amp;Connect</source>
        <translation>&amp;Connecter</translation>
    </message>
    <message>
        <source>&amp;Disconnect</source>
        <translation>&amp;Déconnecter</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>%1 on %2</source>
        <translation>%1 sur %2</translation>
    </message>
    <message>
        <source>New bot...</source>
        <translation>Nouveau bot...</translation>
    </message>
    <message>
        <source>New tab</source>
        <translation>Nouvel onglet</translation>
    </message>
    <message>
        <source>Bot :</source>
        <translation>Bot :</translation>
    </message>
    <message>
        <source>Close %1</source>
        <translation>Fermer %1</translation>
    </message>
</context>
<context>
    <name>NewBotDialog</name>
    <message>
        <source>NewBot</source>
        <translation>Nouveau bot</translation>
    </message>
    <message>
        <source>Bot&apos;s name : </source>
        <translation>Nom du bot : </translation>
    </message>
    <message>
        <source>Bot&apos;s name</source>
        <translation>Nom du bot</translation>
    </message>
    <message>
        <source>Bot&apos;s adress : </source>
        <translation>Adresse du bot : </translation>
    </message>
    <message>
        <source>Bot&apos;s address</source>
        <translation>Adresse du bot</translation>
    </message>
    <message>
        <source>Bot&apos;s port : </source>
        <translation>Port du bot : </translation>
    </message>
    <message>
        <source>Bot&apos;s port</source>
        <translation>Port du bot</translation>
    </message>
    <message>
        <source>Use TLS</source>
        <translation>Utiliser TLS</translation>
    </message>
    <message>
        <source>User Name : </source>
        <translation>Utilisateur : </translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Nom d&apos;utilisateur</translation>
    </message>
    <message>
        <source>User Password : </source>
        <translation>Mot de passe : </translation>
    </message>
    <message>
        <source>User password</source>
        <translation>Mot de passe de l&apos;utilisateur</translation>
    </message>
    <message>
        <source>Client certificate :</source>
        <translation>Certificat client :</translation>
    </message>
    <message>
        <source>Client certificate</source>
        <translation>Certificat client</translation>
    </message>
    <message>
        <source>Client key :</source>
        <translation>Clé client :</translation>
    </message>
    <message>
        <source>Client key</source>
        <translation>Clé client</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>All parameters must be completed in the bot configuration.</source>
        <translation>Tous les paramètres doivent être remplis dans la configuration du bot.</translation>
    </message>
</context>
<context>
    <name>NotificationService</name>
    <message>
        <source>Show</source>
        <translation>Afficher</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Bot configuration</source>
        <translation>Configuration du bot</translation>
    </message>
    <message>
        <source> Current bot </source>
        <translation> Bot actuel </translation>
    </message>
    <message>
        <source>Bot : </source>
        <translation>Bot : </translation>
    </message>
    <message>
        <source>Bot&apos;s adress : </source>
        <translation>Adresse du bot : </translation>
    </message>
    <message>
        <source>Bot&apos;s address</source>
        <translation>Adresse du bot</translation>
    </message>
    <message>
        <source>Bot&apos;s port : </source>
        <translation>Port du bot : </translation>
    </message>
    <message>
        <source>Bot&apos;s port</source>
        <translation>Port du bot</translation>
    </message>
    <message>
        <source>Use TLS</source>
        <translation>Utiliser TLS</translation>
    </message>
    <message>
        <source>User Name : </source>
        <translation>Utilisateur : </translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Nom d&apos;utilisateur</translation>
    </message>
    <message>
        <source>User Password : </source>
        <translation>Mot de passe : </translation>
    </message>
    <message>
        <source>User password</source>
        <translation>Mot de passe de l&apos;utilisateur</translation>
    </message>
    <message>
        <source>S&amp;ave</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>Client certificate :</source>
        <translation>Certificat client :</translation>
    </message>
    <message>
        <source>Client certificate</source>
        <translation>Certificat client</translation>
    </message>
    <message>
        <source>Client key :</source>
        <translation>Clé client :</translation>
    </message>
    <message>
        <source>Client key</source>
        <translation>Clé client</translation>
    </message>
    <message>
        <source>Trusted certificate :</source>
        <translation>Certificat de confiance :</translation>
    </message>
    <message>
        <source>Trusted certificate</source>
        <translation>Certificat de confiance</translation>
    </message>
    <message>
        <source>none</source>
        <translation>aucun</translation>
    </message>
    <message>
        <source>The SHA-256 fingerprint of the bot&apos;s certificate, trusted always.</source>
        <translation>L&apos;empreinte SHA-256 du certificat du bot, toujours approuvée.</translation>
    </message>
    <message>
        <source>Forget</source>
        <translation>Oublier</translation>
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
        <translation>&amp;Nouveau bot</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>Console configuration</source>
        <translation>Configuration de la console</translation>
    </message>
    <message>
        <source> Console </source>
        <translation> Console </translation>
    </message>
    <message>
        <source>Description :</source>
        <translation>Description :</translation>
    </message>
    <message>
        <source>Respective flag :</source>
        <translation>Flag correspondant :</translation>
    </message>
    <message>
        <source>Private msgs/ctcps to the bot</source>
        <translation>Msgs/ctcps privés au bot</translation>
    </message>
    <message>
        <source>Public talk and ctcps on the channel</source>
        <translation>Discussions publiques et ctcps sur le canal</translation>
    </message>
    <message>
        <source>Kicks/bans/mode changes on the channel</source>
        <translation>Kicks/bans/changements de mode sur le canal</translation>
    </message>
    <message>
        <source>Joins/parts/nick changes/signoffs/etc on the channel</source>
        <translation>Arrivées/départs/changements de pseudo/déconnexions/etc. sur le canal</translation>
    </message>
    <message>
        <source>Bot links/unlinks/userfile-sharing</source>
        <translation>Liaisons/déliaisons de bots/partage du userfile</translation>
    </message>
    <message>
        <source>Server messages and connect/disconnects</source>
        <translation>Messages du serveur et connexions/déconnexions</translation>
    </message>
    <message>
        <source>Msgs between IRCops (wallops)</source>
        <translation>Msgs entre IRCops (wallops)</translation>
    </message>
    <message>
        <source>User commands (dcc and msg)</source>
        <translation>Commandes des utilisateurs (dcc et msg)</translation>
    </message>
    <message>
        <source>Other bot notices [HIGHLY RECOMMANDED]</source>
        <translation>Autres notices du bot [FORTEMENT RECOMMANDÉ]</translation>
    </message>
    <message>
        <source>File transfers and file-area commands</source>
        <translation>Transferts de fichiers et commandes de la zone de fichiers</translation>
    </message>
    <message>
        <source>All raw text from the server</source>
        <translation>Tout le texte brut du serveur</translation>
    </message>
    <message>
        <source>Debug messages that only coders would care about</source>
        <translation>Messages de débogage utiles aux seuls développeurs</translation>
    </message>
    <message>
        <source>Notes: All flags depends of your user flag on the bot. Ask to your masters for it.</source>
        <translation>Remarque : tous les flags dépendent de vos flags d&apos;utilisateur sur le bot. Demandez-les à vos masters.</translation>
    </message>
    <message>
        <source>Action on the bot</source>
        <translation>Action sur le bot</translation>
    </message>
    <message>
        <source> On connect </source>
        <translation> À la connexion </translation>
    </message>
    <message>
        <source>Sentences to write :</source>
        <translation>Phrases à écrire :</translation>
    </message>
    <message>
        <source>Sentences to write</source>
        <translation>Phrases à écrire</translation>
    </message>
    <message>
        <source>Be away</source>
        <translation>Être absent</translation>
    </message>
    <message>
        <source>Reason :</source>
        <translation>Raison :</translation>
    </message>
    <message>
        <source>Away reason</source>
        <translation>Raison de l&apos;absence</translation>
    </message>
    <message>
        <source>Read your notes</source>
        <translation>Lire vos notes</translation>
    </message>
    <message>
        <source>On the bot</source>
        <translation>Sur le bot</translation>
    </message>
    <message>
        <source>with Quillbox (c)</source>
        <translation>avec Quillbox (c)</translation>
    </message>
    <message>
        <source>Parcourir</source>
        <translation>Parcourir</translation>
    </message>
    <message>
        <source> On boot from the party line </source>
        <translation> En cas d&apos;éjection de la party-line </translation>
    </message>
    <message>
        <source>Reconnect automaticly</source>
        <translation>Reconnecter automatiquement</translation>
    </message>
    <message>
        <source>Revenge mode (check flags)</source>
        <translation>Mode vengeance (vérifiez les flags)</translation>
    </message>
    <message>
        <source>Revenge reason</source>
        <translation>Raison de la vengeance</translation>
    </message>
    <message>
        <source>Put user in the ignore list</source>
        <translation>Mettre l&apos;utilisateur dans la liste d&apos;ignorés</translation>
    </message>
    <message>
        <source>Reconnect when the connection drops</source>
        <translation>Reconnecter si la connexion est perdue</translation>
    </message>
    <message>
        <source> Double click on user </source>
        <translation> Double-clic sur un utilisateur </translation>
    </message>
    <message>
        <source>Boot</source>
        <translation>Éjecter</translation>
    </message>
    <message>
        <source>Display info</source>
        <translation>Afficher l&apos;info</translation>
    </message>
    <message>
        <source>Display adress</source>
        <translation>Afficher l&apos;adresse</translation>
    </message>
    <message>
        <source>Send a note</source>
        <translation>Envoyer une note</translation>
    </message>
    <message>
        <source>Get the match</source>
        <translation>Obtenir la correspondance</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorer</translation>
    </message>
    <message>
        <source>Nothing</source>
        <translation>Rien</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>Autres</translation>
    </message>
    <message>
        <source>Echo On</source>
        <translation>Écho activé</translation>
    </message>
    <message>
        <source>Automaticly disconnect after :</source>
        <translation>Déconnecter automatiquement après :</translation>
    </message>
    <message>
        <source>Automatically disconnect after minutes</source>
        <translation>Minutes avant la déconnexion automatique</translation>
    </message>
    <message>
        <source>minutes.</source>
        <translation>minutes.</translation>
    </message>
    <message>
        <source>Log all messages.</source>
        <translation>Journaliser tous les messages.</translation>
    </message>
    <message>
        <source>file :</source>
        <translation>fichier :</translation>
    </message>
    <message>
        <source>Log file</source>
        <translation>Fichier journal</translation>
    </message>
    <message>
        <source>Beep if message contains your nick</source>
        <translation>Bip si un message contient votre pseudo</translation>
    </message>
    <message>
        <source>Bot save configuration (ask to your masters for it)</source>
        <translation>Sauvegarde de la configuration par le bot (demandez à vos masters)</translation>
    </message>
    <message>
        <source>Keep the input history between runs</source>
        <translation>Conserver l&apos;historique de saisie entre les sessions</translation>
    </message>
    <message>
        <source>Text encoding :</source>
        <translation>Encodage du texte :</translation>
    </message>
    <message>
        <source>How this bot&apos;s users write text. Bots and clients of today use UTF-8; choose Latin-1 only for a bot whose users all write it.</source>
        <translation>Comment les utilisateurs de ce bot écrivent le texte. Les bots et clients actuels utilisent UTF-8 ; ne choisissez Latin-1 que pour un bot dont tous les utilisateurs l&apos;écrivent.</translation>
    </message>
    <message>
        <source>Latin-1 (Windows-1252)</source>
        <translation>Latin-1 (Windows-1252)</translation>
    </message>
    <message>
        <source>Ignore list :</source>
        <translation>Liste d&apos;ignorés :</translation>
    </message>
    <message>
        <source>Ignore list</source>
        <translation>Liste d&apos;ignorés</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>À &amp;propos</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>Text Document (*.txt);;All Files (*.*)</source>
        <translation>Document texte (*.txt);;Tous les fichiers (*.*)</translation>
    </message>
    <message>
        <source>reading the keyring...</source>
        <translation>lecture du trousseau de clés...</translation>
    </message>
    <message>
        <source>keyring locked</source>
        <translation>trousseau de clés verrouillé</translation>
    </message>
    <message>
        <source>keyring not answering</source>
        <translation>le trousseau de clés ne répond pas</translation>
    </message>
    <message>
        <source>no keyring</source>
        <translation>aucun trousseau de clés</translation>
    </message>
    <message>
        <source>Do you really want to delete %1?</source>
        <translation>Voulez-vous vraiment supprimer %1 ?</translation>
    </message>
    <message>
        <source>Save logging file</source>
        <translation>Enregistrer le fichier journal</translation>
    </message>
</context>
<context>
    <name>Program</name>
    <message>
        <source>There is no bot profile named &quot;%1&quot;.</source>
        <translation>Il n&apos;existe aucun profil de bot nommé « %1 ».</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: %2.</source>
        <translation>« %1 » ne peut pas être ouvert : %2.</translation>
    </message>
    <message>
        <source>Views</source>
        <translation>Vues</translation>
    </message>
</context>
<context>
    <name>QtPrompts</name>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmer</translation>
    </message>
</context>
<context>
    <name>SecretInputLine</name>
    <message>
        <source>password</source>
        <translation>mot de passe</translation>
    </message>
</context>
<context>
    <name>SecretStore</name>
    <message>
        <source>the secret store did not answer</source>
        <translation>le service de secrets n&apos;a pas répondu</translation>
    </message>
    <message>
        <source>Passwords cannot be saved on this desktop (%1). They are kept in memory for this run only.</source>
        <translation>Les mots de passe ne peuvent pas être enregistrés sur ce bureau (%1). Ils sont conservés en mémoire pour cette session uniquement.</translation>
    </message>
    <message>
        <source>the desktop has no secret service</source>
        <translation>le bureau n&apos;a pas de service de secrets</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <source>The settings file was not read: %1. Pellix Telnet starts without its profiles and leaves the file as it is; nothing is written to it until it can be read whole. Repair or move the file, then start Pellix Telnet again.</source>
        <translation>Le fichier de paramètres n&apos;a pas été lu : %1. Pellix Telnet démarre sans ses profils et laisse le fichier tel quel ; rien n&apos;y est écrit tant qu&apos;il ne peut pas être lu entièrement. Réparez ou déplacez le fichier, puis relancez Pellix Telnet.</translation>
    </message>
</context>
<context>
    <name>StartupWindow</name>
    <message>
        <source>Pellix Telnet - Startup</source>
        <translation>Pellix Telnet - Démarrage</translation>
    </message>
    <message>
        <source>Pellix Telnet</source>
        <translation>Pellix Telnet</translation>
    </message>
    <message>
        <source>A client for the party line of IRC bots.</source>
        <translation>Un client pour la party-line des bots IRC.</translation>
    </message>
    <message>
        <source>Written by the Pellix Telnet developers.</source>
        <translation>Écrit par les développeurs de Pellix Telnet.</translation>
    </message>
    <message>
        <source>Free software under the GNU GPL, version 3 or later</source>
        <translation>Logiciel libre sous licence GNU GPL, version 3 ou ultérieure</translation>
    </message>
    <message>
        <source>Home Page : </source>
        <translation>Page d&apos;accueil : </translation>
    </message>
    <message>
        <source>Don&apos;t show this window at start</source>
        <translation>Ne pas afficher cette fenêtre au démarrage</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Report problems at
</source>
        <translation>Signalez les problèmes à
</translation>
    </message>
</context>
<context>
    <name>TelnetLink</name>
    <message>
        <source>it is not a telnet:// address</source>
        <translation>ce n&apos;est pas une adresse telnet://</translation>
    </message>
    <message>
        <source>it names no host</source>
        <translation>elle n&apos;indique aucun hôte</translation>
    </message>
    <message>
        <source>its port is not one from 1 to 65535</source>
        <translation>son port n&apos;est pas compris entre 1 et 65535</translation>
    </message>
    <message>
        <source>it holds more than a user, a host and a port</source>
        <translation>elle contient plus qu&apos;un utilisateur, un hôte et un port</translation>
    </message>
</context>
<context>
    <name>TlsControls</name>
    <message>
        <source>PEM files (*.pem *.crt *.key);;All files (*)</source>
        <translation>Fichiers PEM (*.pem *.crt *.key);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Client certificate</source>
        <translation>Certificat client</translation>
    </message>
    <message>
        <source>Client key</source>
        <translation>Clé client</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>Show/Hide</source>
        <translation>Afficher/Masquer</translation>
    </message>
    <message>
        <source>Connect all</source>
        <translation>Tout connecter</translation>
    </message>
    <message>
        <source>Disconnect all</source>
        <translation>Tout déconnecter</translation>
    </message>
    <message>
        <source>Close to tray</source>
        <translation>Fermer dans la zone de notification</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Pellix Telnet: %1 of %2 bots connected</source>
        <translation>Pellix Telnet : %1 bots sur %2 connectés</translation>
    </message>
    <message>
        <source>, %1 unread</source>
        <translation>, %1 non lus</translation>
    </message>
    <message>
        <source>, you were named</source>
        <translation>, votre pseudo a été cité</translation>
    </message>
</context>
<context>
    <name>TrustDecision</name>
    <message>
        <source>The certificate of %1</source>
        <translation>Le certificat de %1</translation>
    </message>
    <message>
        <source>A certificate in the chain of %1 (%2)</source>
        <translation>Un certificat de la chaîne de %1 (%2)</translation>
    </message>
    <message>
        <source>valid from %1 until %2</source>
        <translation>valide du %1 au %2</translation>
    </message>
    <message>
        <source>is not valid yet (%1)</source>
        <translation>n&apos;est pas encore valide (%1)</translation>
    </message>
    <message>
        <source>expired on %1 (%2)</source>
        <translation>a expiré le %1 (%2)</translation>
    </message>
    <message>
        <source>%1 %2. Nothing was sent.</source>
        <translation>%1 %2. Rien n&apos;a été envoyé.</translation>
    </message>
    <message>
        <source>%1 sent no certificate. Nothing was sent.</source>
        <translation>%1 n&apos;a envoyé aucun certificat. Rien n&apos;a été envoyé.</translation>
    </message>
    <message>
        <source>The certificate of %1 has changed: its SHA-256 fingerprint is %2, but the one trusted for this bot is %3. Nothing was sent. If the bot&apos;s owner has changed the certificate, use Forget beside the trusted certificate in the options, then connect again.</source>
        <translation>Le certificat de %1 a changé : son empreinte SHA-256 est %2, mais celle approuvée pour ce bot est %3. Rien n&apos;a été envoyé. Si le propriétaire du bot a changé de certificat, utilisez Oublier à côté du certificat de confiance dans les options, puis reconnectez-vous.</translation>
    </message>
</context>
<context>
    <name>TrustDialog</name>
    <message>
        <source>Certificate</source>
        <translation>Certificat</translation>
    </message>
    <message>
        <source>Subject :</source>
        <translation>Sujet :</translation>
    </message>
    <message>
        <source>Issuer :</source>
        <translation>Émetteur :</translation>
    </message>
    <message>
        <source>Valid from :</source>
        <translation>Valide du :</translation>
    </message>
    <message>
        <source>Valid until :</source>
        <translation>Valide jusqu&apos;au :</translation>
    </message>
    <message>
        <source>SHA-256 fingerprint :</source>
        <translation>Empreinte SHA-256 :</translation>
    </message>
    <message>
        <source>Compare this fingerprint with the one the bot&apos;s owner gives you, for example from: openssl x509 -noout -fingerprint -sha256 -in CERT</source>
        <translation>Comparez cette empreinte avec celle que vous donne le propriétaire du bot, par exemple avec : openssl x509 -noout -fingerprint -sha256 -in CERT</translation>
    </message>
    <message>
        <source>Trust always</source>
        <translation>Toujours approuver</translation>
    </message>
    <message>
        <source>Trust once</source>
        <translation>Approuver une fois</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>The certificate of %1 is not trusted by the system%2</source>
        <translation>Le certificat de %1 n&apos;est pas approuvé par le système%2</translation>
    </message>
</context>
<context>
    <name>UserFlagsDialog</name>
    <message>
        <source>EXPERIMENTAL... DONT USE IT</source>
        <translation>EXPÉRIMENTAL... NE PAS UTILISER</translation>
    </message>
    <message>
        <source>Change attributes for : </source>
        <translation>Modifier les attributs de : </translation>
    </message>
    <message>
        <source>Description :</source>
        <translation>Description :</translation>
    </message>
    <message>
        <source>Flag :</source>
        <translation>Flag :</translation>
    </message>
    <message>
        <source>op (bot will give this user chanop)</source>
        <translation>op (le bot donnera l&apos;op à cet utilisateur)</translation>
    </message>
    <message>
        <source>master (user is a master for the channel)</source>
        <translation>master (l&apos;utilisateur est master du canal)</translation>
    </message>
    <message>
        <source>owner (user is an owner for the channel)</source>
        <translation>owner (l&apos;utilisateur est owner du canal)</translation>
    </message>
    <message>
        <source>botnet master (user is a botnet master)</source>
        <translation>botnet master (l&apos;utilisateur est master du botnet)</translation>
    </message>
    <message>
        <source>xfer (user has file-area access)</source>
        <translation>xfer (l&apos;utilisateur a accès à la zone de fichiers)</translation>
    </message>
    <message>
        <source>janitor (user is a file-area master)</source>
        <translation>janitor (l&apos;utilisateur est master de la zone de fichiers)</translation>
    </message>
    <message>
        <source>party-line (user has party-line access)</source>
        <translation>party-line (l&apos;utilisateur a accès à la party-line)</translation>
    </message>
    <message>
        <source>common (user record is a common-access site)</source>
        <translation>common (l&apos;utilisateur est un site à accès partagé)</translation>
    </message>
    <message>
        <source>unshared (not sent to other share-bots)</source>
        <translation>unshared (non envoyé aux autres share-bots)</translation>
    </message>
    <message>
        <source> bot (user is another bot)</source>
        <translation> bot (l&apos;utilisateur est un autre bot)</translation>
    </message>
    <message>
        <source>deop (bot will not allow this user to become a chanop)</source>
        <translation>deop (le bot empêchera cet utilisateur de devenir op)</translation>
    </message>
    <message>
        <source>friend (user is not punished for doing bad things)</source>
        <translation>friend (l&apos;utilisateur n&apos;est pas puni pour ses méfaits)</translation>
    </message>
    <message>
        <source>kick (user is auto-kicked)</source>
        <translation>kick (l&apos;utilisateur est kické automatiquement)</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
</context>
<context>
    <name>UserInfoDialog</name>
    <message>
        <source>Information</source>
        <translation>Informations</translation>
    </message>
    <message>
        <source>Information on : </source>
        <translation>Informations sur : </translation>
    </message>
    <message>
        <source>HANDLE : </source>
        <translation>IDENTIFIANT : </translation>
    </message>
    <message>
        <source>PASS : </source>
        <translation>MOT DE PASSE : </translation>
    </message>
    <message>
        <source>NOTES : </source>
        <translation>NOTES : </translation>
    </message>
    <message>
        <source>FLAGS : </source>
        <translation>FLAGS : </translation>
    </message>
    <message>
        <source>LAST : </source>
        <translation>VU LE : </translation>
    </message>
    <message>
        <source>HOSTS : </source>
        <translation>HÔTES : </translation>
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
        <translation>Couleurs :</translation>
    </message>
    <message>
        <source>Follow the desktop</source>
        <translation>Suivre le bureau</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Clair</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Sombre</translation>
    </message>
    <message>
        <source>Show times</source>
        <translation>Afficher l&apos;heure</translation>
    </message>
    <message>
        <source>Time format</source>
        <translation>Format de l&apos;heure</translation>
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
        <translation>Colorer chaque pseudo</translation>
    </message>
    <message>
        <source>Font :</source>
        <translation>Police :</translation>
    </message>
    <message>
        <source>Choose...</source>
        <translation>Choisir...</translation>
    </message>
    <message>
        <source>Fixed width</source>
        <translation>Chasse fixe</translation>
    </message>
    <message>
        <source>The desktop&apos;s fixed-width font, for the bots&apos; tables</source>
        <translation>La police à chasse fixe du bureau, pour les tableaux des bots</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>Size :</source>
        <translation>Taille :</translation>
    </message>
    <message>
        <source> pt</source>
        <translation> pt</translation>
    </message>
    <message>
        <source>Ctrl+plus, Ctrl+minus and Ctrl+0 zoom the views.</source>
        <translation>Ctrl+plus, Ctrl+minus et Ctrl+0 règlent le zoom des vues.</translation>
    </message>
    <message>
        <source>Font of the views</source>
        <translation>Police des vues</translation>
    </message>
</context>
</TS>
