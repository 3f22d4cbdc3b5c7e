#include "app/Program.h"
#include "app/SingleInstance.h"
#include "app/Translations.h"
#include "core/CoreDumps.h"
#include "ui/QtPrompts.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QStringList>
#include <cstdio>

namespace {

QStringList argumentList(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

QList<QByteArray> profilesNamed(const QStringList& names)
{
    QList<QByteArray> profiles;
    for (const QString& name : names)
        profiles.append(name.toUtf8());
    return profiles;
}

void print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

} // namespace

int main(int argc, char* argv[])
{
#ifdef PELLIX_NO_CORE_DUMPS
    forbidCoreDumps();
#endif
    QCoreApplication::setApplicationName(QStringLiteral("Pellix Telnet"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PELLIX_VERSION));
    // The installed pellixtelnet.desktop: the desktop shows its name and icon for our windows.
    QGuiApplication::setDesktopFileName(QStringLiteral("pellixtelnet"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("A desktop client for the party line of IRC bots such as Eggdrop."));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption connectOption(
        QStringLiteral("connect"), QStringLiteral("Opens and connects the bot profile <profile> (may be repeated)."),
        QStringLiteral("profile"));
    parser.addOption(connectOption);
    parser.addPositionalArgument(QStringLiteral("link"),
                                 QStringLiteral("A telnet://[USER@]HOST[:PORT] address to open (may be repeated)."),
                                 QStringLiteral("[telnet://...]"));
    const QCommandLineOption newInstanceOption(
        QStringLiteral("new-instance"),
        QStringLiteral("Start a program of its own, even when one is running already."));
    parser.addOption(newInstanceOption);

    // --version and --help are answered before QApplication exists, so they need no display.
    // Qt's own options (-platform, -style, ...) are unknown here; QApplication takes them, and
    // what is left is checked below.
    parser.parse(argumentList(argc, argv));
    if (parser.isSet(versionOption)) {
        print(stdout, QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion() +
                          QLatin1Char('\n'));
        return 0;
    }
    if (parser.isSet(helpOption)) {
        const QCoreApplication namesTheProgram(argc, argv); // the usage line shows how it was started
        print(stdout, parser.helpText());
        return 0;
    }

    QApplication application(argc, argv);
    // QApplication has taken its own options; anything else left over is a mistake.
    if (!parser.parse(QCoreApplication::arguments())) {
        print(stderr,
              QCoreApplication::applicationName() + QStringLiteral(": ") + parser.errorText() + QLatin1Char('\n'));
        return 1;
    }
    if (parser.isSet(QStringLiteral("help-all")))
        parser.process(application); // lists Qt's options too, and ends the program
    // A program that runs already takes the arguments and raises its window.
    SingleInstance instance;
    if (!parser.isSet(newInstanceOption)) {
        const QStringList handed = QCoreApplication::arguments().mid(1);
        if (instance.handOver(handed))
            return 0;
        instance.listen();
    }
    const Translations translations;
    installQtPrompts();
    Program program;
    program.createWindows();
    QObject::connect(&instance, &SingleInstance::argumentsReceived, &application,
                     [&program, &parser, &connectOption](const QStringList& arguments) {
                         // The later start checked its arguments before handing them over.
                         parser.parse(QStringList{QCoreApplication::applicationName()} + arguments);
                         program.takeLaterStart(profilesNamed(parser.values(connectOption)),
                                                parser.positionalArguments());
                     });
    const QStringList messages = program.connectProfiles(profilesNamed(parser.values(connectOption))) +
                                 program.openLinks(parser.positionalArguments());
    for (const QString& message : messages)
        print(stderr, QCoreApplication::applicationName() + QStringLiteral(": ") + message + QLatin1Char('\n'));
    return application.exec();
}
