/*
 * Takes over the program's prompts for as long as the object lives. The handler records each
 * request and then calls the next queued responder; the answer methods only add responders to that
 * queue, and the list methods filter the record.
 */
#include "support/ScriptedPrompts.h"

ScriptedPrompts::ScriptedPrompts()
{
    Prompts::setHandler([this](const Prompts::Request& request) {
        // Recorded before the responder runs, which therefore finds its own request last in the
        // list.
        requests.append(request);
        if (m_queue.isEmpty()) {
            const bool question = request.kind != Prompts::Kind::Message && request.kind != Prompts::Kind::Error;
            return Prompts::Reply{!question, {}};
        }
        // The responder leaves the queue before it is called, so a prompt raised from inside it
        // gets the next answer, not the same one.
        return m_queue.takeFirst()(request);
    });
}

ScriptedPrompts::~ScriptedPrompts()
{
    // The handler holds a pointer to this object and must not outlive it.
    Prompts::setHandler({});
}

// Answers go out in order, whatever the prompt's kind: a message box that comes before the
// question uses up the answer meant for it.
void ScriptedPrompts::answer(bool accepted, const QString& text)
{
    m_queue.append([accepted, text](const Prompts::Request&) { return Prompts::Reply{accepted, text}; });
}

void ScriptedPrompts::answerWith(std::function<Prompts::Reply(const Prompts::Request&)> responder)
{
    m_queue.append(std::move(responder));
}

void ScriptedPrompts::answerTrust(Prompts::TrustAnswer trust)
{
    m_queue.append([trust](const Prompts::Request&) {
        return Prompts::Reply{trust != Prompts::TrustAnswer::Cancel, {}, trust};
    });
}

QStringList ScriptedPrompts::messages() const
{
    QStringList texts;
    for (const Prompts::Request& request : requests)
        if (request.kind == Prompts::Kind::Message || request.kind == Prompts::Kind::Error)
            texts.append(request.text);
    return texts;
}

QStringList ScriptedPrompts::errors() const
{
    QStringList texts;
    for (const Prompts::Request& request : requests)
        if (request.kind == Prompts::Kind::Error)
            texts.append(request.text);
    return texts;
}

QList<CertificateFacts> ScriptedPrompts::certificateQuestions() const
{
    QList<CertificateFacts> certificates;
    for (const Prompts::Request& request : requests)
        if (request.kind == Prompts::Kind::TrustCertificate)
            certificates.append(request.certificate);
    return certificates;
}
