#pragma once

#include "core/Prompts.h"

#include <QList>
#include <QString>
#include <functional>

// Answers the program's prompts in tests, so that no dialog ever opens. Every request is
// recorded; answers are taken from the queue, or from the fallback when it is empty
// (messages are acknowledged, questions cancelled).
class ScriptedPrompts
{
public:
    ScriptedPrompts();
    ~ScriptedPrompts();

    void answer(bool accepted, const QString& text = {});
    // Runs while the prompt is "open": lets a test change the world under a modal prompt.
    void answerWith(std::function<Prompts::Reply(const Prompts::Request&)> responder);
    // Answers the next certificate question as a click on the given button would.
    void answerTrust(Prompts::TrustAnswer trust);

    QList<Prompts::Request> requests;
    QStringList messages() const; // texts of message and error boxes, in order
    QStringList errors() const;   // texts of error boxes only
    // The certificates of the trust questions asked, in order.
    QList<CertificateFacts> certificateQuestions() const;

private:
    QList<std::function<Prompts::Reply(const Prompts::Request&)>> m_queue;
};
