#include "collab/ChatConversation.h"

uint32_t ChatConversation::Append(const char* line, uint32_t length)
{
    m_text.append(line, length);
    if (m_text.size() <= m_capacity)
        return 0;
    // The first line start from which the rest fits; none left means nothing fits.
    size_t keepFrom = m_text.find('\r', m_text.size() - m_capacity);
    if (keepFrom == std::string::npos)
        keepFrom = m_text.size();
    m_text.erase(0, keepFrom);
    return uint32_t(keepFrom);
}
