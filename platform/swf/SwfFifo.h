// A growing first-in first-out byte buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace swf
{

class Fifo
{
public:
    void Write(const void* data, size_t size);
    // Moves up to `size` bytes to `out`; returns how many.
    size_t Read(void* out, size_t size);
    size_t Size() const { return m_data.size() - m_head; }
    const uint8_t* Peek() const { return m_data.data() + m_head; }
    void Clear();

private:
    std::vector<uint8_t> m_data;
    size_t m_head = 0; // bytes before it have been read
};

} // namespace swf
