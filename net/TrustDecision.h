#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

class QSslCertificate;
class QSslError;

// Whether the bot's certificate is accepted, ssh-like: a pinned fingerprint decides first (a
// certificate that differs from it is refused as changed); without one, what the system trusts
// is accepted and anything else needs the user's word. A certificate outside its dates is
// refused either way.
struct TrustDecision
{
    enum class Verdict { Accept, AskUser, Refuse };

    Verdict verdict = Verdict::Refuse;
    // Why it was refused, for the user.
    QString refusal;

    // `where` is the "host:port" the texts name.
    static TrustDecision decide(const QSslCertificate& peer, const QList<QSslError>& errors,
                                const QByteArray& pinnedSha256, const QString& where, const QDateTime& now);
};
