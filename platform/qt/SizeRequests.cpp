/*
 * Asked queues sizes in request order, skipping a repeat of the last; Answers consumes the queue
 * from its front through the match.
 */
#include "platform/qt/SizeRequests.h"

#include <algorithm>

void SizeRequests::Asked(QSize size)
{
    if (m_pending.empty() || m_pending.back() != size)
        m_pending.push_back(size);
}

bool SizeRequests::Answers(QSize size)
{
    const auto answered = std::find(m_pending.begin(), m_pending.end(), size);
    if (answered == m_pending.end()) {
        m_pending.clear();
        return false;
    }
    // Pending A, B, C with B reported leaves only C.
    m_pending.erase(m_pending.begin(), answered + 1);
    return true;
}
