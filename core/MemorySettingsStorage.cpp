/*
 * Applies a change to the buffer; a change that returns nothing leaves it untouched and still
 * counts as success.
 */
#include "core/MemorySettingsStorage.h"

bool MemorySettingsStorage::update(const Change& change)
{
    std::optional<QByteArray> changed = change(m_content);
    if (changed)
        m_content = std::move(*changed);
    return true;
}
