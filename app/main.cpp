#include "app/CommandLine.h"
#include "app/Program.h"
#include "app/SingleInstance.h"
#include "app/Translations.h"
#include "core/CoreDumps.h"
#include "ui/QtPrompts.h"

#include <QApplication>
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

    // --version and --help are answered before QApplication exists, so they need no display.
    // Qt's own options (-platform, -style, ...) are unknown here; QApplication takes them, and
    // what is left is checked below.
    CommandLine early;
    early.parser.parse(argumentList(argc, argv));
    if (early.parser.isSet(early.versionOption)) {
        print(stdout, QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion() +
                          QLatin1Char('\n'));
        return 0;
    }
    if (early.parser.isSet(early.helpOption)) {
        const QCoreApplication namesTheProgram(argc, argv); // the usage line shows how it was started
        const Translations translations;
        const CommandLine described;
        print(stdout, described.parser.helpText());
        return 0;
    }

    QApplication application(argc, argv);
    const Translations translations;
    CommandLine commandLine;
    QCommandLineParser& parser = commandLine.parser;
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
    if (!parser.isSet(commandLine.newInstanceOption)) {
        const QStringList handed = QCoreApplication::arguments().mid(1);
        if (instance.handOver(handed))
            return 0;
        instance.listen();
    }
    installQtPrompts();
    Program program;
    program.createWindows();
    QObject::connect(&instance, &SingleInstance::argumentsReceived, &application,
                     [&program, &parser, &commandLine](const QStringList& arguments) {
                         // The later start checked its arguments before handing them over.
                         parser.parse(QStringList{QCoreApplication::applicationName()} + arguments);
                         program.takeLaterStart(profilesNamed(parser.values(commandLine.connectOption)),
                                                parser.positionalArguments());
                     });
    const QStringList messages = program.connectProfiles(profilesNamed(parser.values(commandLine.connectOption))) +
                                 program.openLinks(parser.positionalArguments());
    for (const QString& message : messages)
        print(stderr, QCoreApplication::applicationName() + QStringLiteral(": ") + message + QLatin1Char('\n'));
    return application.exec();
}
