/*
 * Stores the user count and the AWAY indicator and signals every set, even to the same value; a
 * live CountBatch holds the count's signal back.
 */
#include "session/PartyLineModel.h"

void PartyLineModel::setUserCount(int count)
{
    m_userCount = count;
    if (m_countBatched)
        m_countChangedInBatch = true;
    else
        emit userCountChanged(count);
}

// The flag is read before the body sets it, so a nested batch finds it true and leaves the
// announcement to the outer one.
PartyLineModel::CountBatch::CountBatch(PartyLineModel& model) : m_model(model), m_outermost(!model.m_countBatched)
{
    m_model.m_countBatched = true;
}

PartyLineModel::CountBatch::~CountBatch()
{
    if (!m_outermost)
        return;
    // Both flags are reset before the signal, so a slot that sets the count again has that
    // announced at once.
    m_model.m_countBatched = false;
    if (m_model.m_countChangedInBatch) {
        m_model.m_countChangedInBatch = false;
        emit m_model.userCountChanged(m_model.m_userCount);
    }
}

void PartyLineModel::setAwayIndicator(bool lit)
{
    m_awayIndicator = lit;
    emit awayIndicatorChanged(lit);
}
