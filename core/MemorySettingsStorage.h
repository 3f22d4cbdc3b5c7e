#pragma once

#include "core/SettingsStorage.h"

// Settings content held in memory only: every read and write works on one buffer.
class MemorySettingsStorage : public SettingsStorage
{
public:
    explicit MemorySettingsStorage(QByteArray content = {}) : m_content(std::move(content)) {}

    QString location() const override { return QStringLiteral("memory"); }
    QByteArray read() const override { return m_content; }
    bool update(const Change& change) override;

private:
    QByteArray m_content;
};
