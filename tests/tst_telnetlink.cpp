/*
 * Checks which strings readTelnetLink accepts, how it normalises their parts, and which stored
 * profile profileOfLink picks for the result. A slot ending in _data fills a table, and QtTest
 * runs its partner once per row, fetching the columns by name. The profile test parses its link
 * first, so it relies on what the reading test checks.
 */
#include "core/BotProfiles.h"
#include "core/TelnetLink.h"
#include "support/TestSettings.h"

#include <QTest>

// telnet:// links as web pages and chats write them, and the profile each one means.
class TestTelnetLink : public QObject
{
    Q_OBJECT

private slots:
    void readsLinks_data();
    void readsLinks();
    void findsTheProfileOfALink_data();
    void findsTheProfileOfALink();
};

void TestTelnetLink::readsLinks_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QByteArray>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QByteArray>("userName");
    QTest::newRow("host and port") << "telnet://127.0.0.1:3333" << true << QByteArray("127.0.0.1") << 3333
                                   << QByteArray();
    QTest::newRow("user") << "telnet://bob@bot.example.org:3333/" << true << QByteArray("bot.example.org") << 3333
                          << QByteArray("bob");
    QTest::newRow("IPv6") << "telnet://[::1]:3333" << true << QByteArray("::1") << 3333 << QByteArray();
    // The host is expected in lower case, and a missing port means 23, the standard telnet port.
    QTest::newRow("no port: telnet's") << "TELNET://Bot.Example.org" << true << QByteArray("bot.example.org") << 23
                                       << QByteArray();
    // The literal is split because a hex escape swallows every hex digit after it: "\xb6b" would
    // be one escape.
    QTest::newRow("escaped user") << "telnet://b%C3%B6b@h:1" << true << QByteArray("h") << 1
                                  << QByteArray("b\xc3\xb6"
                                                "b");
    QTest::newRow("other scheme") << "http://127.0.0.1:3333" << false << QByteArray() << 0 << QByteArray();
    QTest::newRow("no host") << "telnet://:3333" << false << QByteArray() << 0 << QByteArray();
    QTest::newRow("port 0") << "telnet://h:0" << false << QByteArray() << 0 << QByteArray();
    // 65535 is the highest port; 65536 cut to 16 bits would become 0.
    QTest::newRow("port too large") << "telnet://h:65536" << false << QByteArray() << 0 << QByteArray();
    QTest::newRow("path") << "telnet://h:1/.quit" << false << QByteArray() << 0 << QByteArray();
    QTest::newRow("password") << "telnet://bob:secret@h:1" << false << QByteArray() << 0 << QByteArray();
    QTest::newRow("not a link") << "PELLIX" << false << QByteArray() << 0 << QByteArray();
}

void TestTelnetLink::readsLinks()
{
    QFETCH(QString, link);
    QFETCH(bool, valid);
    QString problem;
    const std::optional<TelnetLink> read = readTelnetLink(link, problem);
    QCOMPARE(read.has_value(), valid);
    QCOMPARE(problem.isEmpty(), valid);
    // The other columns are only filler for refused links, and read holds nothing to dereference.
    if (!valid)
        return;
    QTEST(read->host, "host");
    QTEST(int(read->port), "port");
    QTEST(read->userName, "userName");
}

void TestTelnetLink::findsTheProfileOfALink_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QByteArray>("profile");
    QTest::newRow("same host and port") << "telnet://127.0.0.1:3333" << QByteArray("A");
    // The stored port of B is "+4444", so the plus sign must not hinder the match.
    QTest::newRow("host in other case, TLS port") << "telnet://BOT.example.org:4444" << QByteArray("B");
    QTest::newRow("IPv6 in brackets") << "telnet://[::1]:5555" << QByteArray("C");
    QTest::newRow("other port") << "telnet://127.0.0.1:3334" << QByteArray();
    QTest::newRow("other host") << "telnet://127.0.0.2:3333" << QByteArray();
}

void TestTelnetLink::findsTheProfileOfALink()
{
    QFETCH(QString, link);
    QFETCH(QByteArray, profile);
    TestSettings settings;
    settings.writeFile("[A]\nIP=127.0.0.1\nPORT=3333\nUSERNAME=a\n[B]\nIP=bot.example.org\nPORT=+4444\nUSERNAME=b\n"
                       "[C]\nIP=[::1]\nPORT=5555\nUSERNAME=c\n[D]\nIP=127.0.0.1\nPORT=many\nUSERNAME=d\n");
    settings.profiles().load();
    QString problem;
    const std::optional<TelnetLink> read = readTelnetLink(link, problem);
    // Stops the row before the empty optional is dereferenced, and prints the reason.
    QVERIFY2(read, qPrintable(problem));
    QCOMPARE(profileOfLink(settings.profiles(), *read), profile);
}

QTEST_GUILESS_MAIN(TestTelnetLink)
#include "tst_telnetlink.moc"
