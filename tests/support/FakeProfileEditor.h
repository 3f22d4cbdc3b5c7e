/*
 * Keeps what a ProfileEditor is told to show in public members, where a test can read or preset it
 * without a window.
 */
#pragma once

#include "core/BotProfiles.h"

// The options dialog's profile controls, as plain data.
class FakeProfileEditor : public ProfileEditor
{
public:
    void showProfileValues(const BotProfile& bot) override { values = bot; }
    void showProfileName(const QByteArray& name) override { label = name; }
    void appendProfileName(const QByteArray& name) override { list.append(name); }
    // Drops one match only: a, b, a becomes b, a.
    void removeFirstProfileName(const QByteArray& name) override { list.removeOne(name); }
    QList<QByteArray> profileNames() const override { return list; }

    BotProfile values;
    QByteArray label;
    QList<QByteArray> list;
};
