#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>

// The program's command line: its options and their descriptions, in the language loaded when
// it is made (--help is answered before the windows' translations are, so it makes its own).
class CommandLine
{
    Q_DECLARE_TR_FUNCTIONS(CommandLine)

public:
    CommandLine();

    QCommandLineParser parser;
    const QCommandLineOption helpOption;
    const QCommandLineOption versionOption;
    const QCommandLineOption connectOption;
    const QCommandLineOption newInstanceOption;
};
