/*
 * Queues bytes in one vector behind a read offset, m_head, so that a read copies bytes out without
 * shifting the rest.
 */
#include "SwfFifo.h"

#include <cstring>

namespace swf
{

// A pointer from Peek does not survive this call: erasing shifts the unread bytes, and inserting
// may reallocate.
void Fifo::Write(const void* data, size_t size)
{
    // Drop what was read before the buffer would have to grow.
    if (m_head && m_data.size() + size > m_data.capacity()) {
        m_data.erase(m_data.begin(), m_data.begin() + static_cast<ptrdiff_t>(m_head));
        m_head = 0;
    }
    const uint8_t* p = static_cast<const uint8_t*>(data);
    m_data.insert(m_data.end(), p, p + size);
}

size_t Fifo::Read(void* out, size_t size)
{
    size_t n = Size() < size ? Size() : size;
    if (n)
        std::memcpy(out, m_data.data() + m_head, n);
    m_head += n;
    if (m_head == m_data.size()) {
        m_data.clear();
        m_head = 0;
    }
    return n;
}

void Fifo::Clear()
{
    m_data.clear();
    m_head = 0;
}

} // namespace swf
