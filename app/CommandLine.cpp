/*
 * Declares the program's options and registers them with the Qt parser, which callers then use
 * through the public members.
 */
#include "app/CommandLine.h"

// The parser is declared before the options, so it already exists when addHelpOption and
// addVersionOption are called on it here.
CommandLine::CommandLine()
    : helpOption(parser.addHelpOption()), versionOption(parser.addVersionOption()),
      connectOption(QStringLiteral("connect"), tr("Opens and connects the bot profile <profile> (may be repeated)."),
                    QStringLiteral("profile")),
      newInstanceOption(QStringLiteral("new-instance"),
                        tr("Start a program of its own, even when one is running already."))
{
    parser.setApplicationDescription(tr("A desktop client for the party line of IRC bots such as Eggdrop."));
    parser.addOption(connectOption);
    parser.addPositionalArgument(QStringLiteral("link"),
                                 tr("A telnet://[USER@]HOST[:PORT] address to open (may be repeated)."),
                                 QStringLiteral("[telnet://...]"));
    parser.addOption(newInstanceOption);
}
