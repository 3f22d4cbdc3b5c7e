// The settings file read from arbitrary content, then written once. Input: a section choice
// byte, a key length byte, a value length byte (in units of 8 bytes), the key, the value, then
// the file's content.
// Checks: the value written is the value read back, and every other key reads as before.
#include "FuzzInput.h"
#include "core/MemorySettingsStorage.h"
#include "core/SettingsFile.h"
#include "core/TextEncoding.h"

#include <memory>

namespace {
// Keys and sections compared at most, so that one input stays quick to check.
constexpr int MaxCheckedSections = 10;
constexpr int MaxCheckedKeys = 10;
// No value read holds a line feed, so this default tells a missing key.
const QByteArray Missing = QByteArrayLiteral("\n");

// Names match without regard to ASCII letter case.
QByteArray folded(QByteArray name)
{
    for (char& c : name)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return name;
}

bool sameName(const QByteArray& a, const QByteArray& b)
{
    return folded(a) == folded(b);
}

QByteArray trimBlanks(QByteArray text)
{
    while (text.startsWith(' ') || text.startsWith('\t'))
        text.remove(0, 1);
    while (text.endsWith(' ') || text.endsWith('\t'))
        text.chop(1);
    return text;
}

QByteArray withoutLineBreaks(QByteArray text)
{
    text.replace('\r', QByteArray()).replace('\n', QByteArray()).replace('\0', QByteArray());
    return text;
}

// A key the file can hold: one line, no "=", no blanks around it, not a section line.
QByteArray usableKey(const QByteArray& raw)
{
    QByteArray key = trimBlanks(withoutLineBreaks(raw).replace('=', QByteArray()));
    while (key.startsWith('['))
        key = trimBlanks(key.mid(1));
    return key.isEmpty() ? QByteArrayLiteral("KEY") : key;
}

// A section name the file can hold: one line, no "]".
QByteArray usableSection(const QByteArray& raw)
{
    const QByteArray name = withoutLineBreaks(raw).replace(']', QByteArray());
    return name.isEmpty() ? QByteArrayLiteral("NEW") : name;
}

// The key names of the key=value lines of the content.
QList<QByteArray> keysIn(const QByteArray& content)
{
    QList<QByteArray> keys;
    for (const QByteArray& line : content.split('\n')) {
        const qsizetype equals = line.indexOf('=');
        const QByteArray key = trimBlanks(line.left(equals));
        if (equals > 0 && !key.isEmpty() && !keys.contains(key))
            keys.append(key);
        if (keys.size() == MaxCheckedKeys)
            break;
    }
    return keys;
}

struct Reading
{
    QByteArray section;
    QByteArray key;
    QByteArray value;
    bool exists = false;
};

QList<Reading> readAll(const SettingsFile& file, const QList<QByteArray>& sections, const QList<QByteArray>& keys)
{
    QList<Reading> readings;
    for (const QByteArray& section : sections) {
        for (const QByteArray& key : keys) {
            Reading reading{section, key, file.readString(section, key, Missing), file.hasKey(section, key)};
            FUZZ_CHECK(reading.exists == (reading.value != Missing));
            FUZZ_CHECK(reading.value.size() <= SettingsFile::MaxValueLength);
            readings.append(reading);
        }
    }
    return readings;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const quint8 sectionChoice = input.takeByte();
    const quint8 keyLength = input.takeByte();
    const quint8 valueLength = input.takeByte() % 128;
    const QByteArray rest = input.rest();
    // The file is UTF-8 once read: names and values that are not are read as Windows-1252.
    const QByteArray key = asUtf8(usableKey(rest.left(keyLength)));
    const QByteArray valueSource = rest.mid(keyLength).left(valueLength * 8);
    const QByteArray value = trimBlanks(withoutLineBreaks(valueSource).left(SettingsFile::MaxValueLength));
    const QByteArray content = rest.mid(keyLength + valueSource.size());

    // The file's content in memory: the parsing and rewriting are the file's, without the disk.
    SettingsFile file(std::make_unique<MemorySettingsStorage>(content));

    QList<QByteArray> sections;
    file.readSections(sections);
    qsizetype listed = 0;
    for (const QByteArray& section : sections) {
        FUZZ_CHECK(!section.isEmpty() && !section.contains('\0'));
        listed += section.size() + 1;
    }
    FUZZ_CHECK(listed <= SettingsFile::SectionListBufferSize - 2);

    // An existing section, or a new one named by the key's bytes.
    const QByteArray target = sectionChoice < sections.size() && !sections[sectionChoice].contains(']')
                                  ? sections[sectionChoice]
                                  : asUtf8(usableSection(rest.left(sectionChoice % 32)));
    QList<QByteArray> checkedSections = sections.mid(0, MaxCheckedSections);
    checkedSections.append(target);
    QList<QByteArray> checkedKeys = keysIn(content);
    for (QByteArray& checked : checkedKeys)
        checked = asUtf8(checked);
    checkedKeys.append(key);

    const QList<Reading> before = readAll(file, checkedSections, checkedKeys);
    file.writeString(target, key, value);
    QByteArray stored = asUtf8(value).left(SettingsFile::MaxValueLength);
    stored.chop(unfinishedUtf8Tail(stored));
    FUZZ_CHECK(file.readString(target, key, Missing) == stored);
    FUZZ_CHECK(file.hasKey(target, key));

    const QList<Reading> after = readAll(file, checkedSections, checkedKeys);
    FUZZ_CHECK(after.size() == before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        if (sameName(before[i].section, target) && sameName(before[i].key, key))
            continue;
        FUZZ_CHECK(after[i].value == before[i].value && after[i].exists == before[i].exists);
    }
    return 0;
}
