/*
 * Starts the whole program under a chosen locale, then reads captions from its live widgets or
 * triggers menu actions and reads the bytes sent to the bot. The Translations object is made
 * before the program, so the texts are in place when the windows are built, and being declared
 * first it is also destroyed last. A language without a translation reports an empty name and
 * leaves the English captions.
 */
#include "app/Translations.h"
#include "support/ConnectedProgram.h"
#include "support/DialogTesting.h"
#include "ui/MainWindow.h"
#include "ui/OptionsDialog.h"

#include <QAction>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

// The program in German and French, as the system's language chooses them: the windows speak
// it, while every line sent to a bot stays as the bot understands it.
class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void captions_data();
    void captions();
    void linesToTheBotStayEnglish_data();
    void linesToTheBotStayEnglish();
    void otherLanguagesStayEnglish();
};

void TestTranslations::captions_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("connect");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("optionsTitle");
    QTest::addColumn<QString>("viewsTab");
    QTest::addRow("German") << "de"
                            << "&Verbinden"
                            << "Getrennt"
                            << "Optionen"
                            << "Ansichten";
    QTest::addRow("French") << "fr"
                            << "&Connecter"
                            << "Déconnecté"
                            << "Options"
                            << "Vues";
}

void TestTranslations::captions()
{
    QFETCH(QString, language);
    QFETCH(QString, connect);
    QFETCH(QString, status);
    QFETCH(QString, optionsTitle);
    QFETCH(QString, viewsTab);
    const Translations translations{QLocale(language)};
    QCOMPARE(translations.language(), language);

    ProgramFixture program;
    QCOMPARE(FindControl<QPushButton>(program.mainWindow(), "connectButton")->text(), connect);
    QCOMPARE(FindControl<QLabel>(program.mainWindow(), "statusValue")->text(), status);
    QCOMPARE(program.optionsDialog()->windowTitle(), optionsTitle);
    auto* tabs = FindControl<QTabWidget>(program.optionsDialog(), "tabs");
    // Picked by position, as the last tab, because its caption is the very thing being tested.
    QCOMPARE(tabs->tabText(tabs->count() - 1), viewsTab);
}

void TestTranslations::linesToTheBotStayEnglish_data()
{
    QTest::addColumn<QString>("language");
    QTest::addRow("German") << "de";
    QTest::addRow("French") << "fr";
}

// The user menu's commands, a boot with its reason and the ignore switch (whose caption
// changes), in the translated program.
void TestTranslations::linesToTheBotStayEnglish()
{
    QFETCH(QString, language);
    const Translations translations{QLocale(language)};
    ConnectedProgram program;
    QVERIFY(program.connect());
    program.botSession().model().setBotName("Hub");
    program.botSession().model().users().append("bob@Hub");
    program.botSession().model().users().append("alice@Hub");
    auto* users = FindControl<QListView>(program.mainWindow(), "userList");
    // Row 1 is alice, the second user appended; the actions below apply to the selected user.
    users->setCurrentIndex(users->model()->index(1, 0));
    // Looks actions up by object name, since captions change with the language. QVERIFY2 leaves
    // just the lambda: a missing action fails the test, but the lines after the call still run.
    const auto choose = [&program](const char* name) {
        QAction* action = program.mainWindow()->findChild<QAction*>(QLatin1String(name));
        QVERIFY2(action, name);
        action->trigger();
    };

    choose("whoisAction");
    // The reply has to be in place before bootAction, which asks for the reason while it is being
    // triggered.
    program.program.prompts.answer(true, QStringLiteral("bye"));
    choose("bootAction");
    // The user is sent as "alice", without the "@Hub" of the list, and the command words stay
    // English.
    QCOMPARE(program.takeSent(), QByteArray(".whois alice\r.boot alice bye\r"));
    // The prompt itself is translated, so its caption must differ from the English one.
    QVERIFY(program.program.prompts.requests.last().caption != QLatin1String("Boot Message"));

    // Ignored, then listened to again, whatever the item's caption says in this language.
    choose("ignoreAction");
    // Unlike the commands, the ignore list keeps the full name with "@Hub".
    QCOMPARE(program.botSession().model().ignoreList(), QList<QByteArray>{"alice@Hub"});
    choose("ignoreAction");
    QVERIFY(program.botSession().model().ignoreList().isEmpty());
}

void TestTranslations::otherLanguagesStayEnglish()
{
    const Translations translations{QLocale(QLocale::Japanese)};
    QCOMPARE(translations.language(), QString());
    ProgramFixture program;
    QCOMPARE(FindControl<QPushButton>(program.mainWindow(), "connectButton")->text(), QStringLiteral("&Connect"));
}

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
