/*
 * Setters store the value first, then signal it, even when it is unchanged.
 */
#include "session/PartyLineModel.h"

void PartyLineModel::setUserCount(int count)
{
    m_userCount = count;
    emit userCountChanged(count);
}

void PartyLineModel::setAwayIndicator(bool lit)
{
    m_awayIndicator = lit;
    emit awayIndicatorChanged(lit);
}
