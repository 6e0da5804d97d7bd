#include "SwfAction.h"

#include <cstring>

#include "SwfBits.h"

namespace swf
{

bool ParseActions(const uint8_t* data, size_t size, std::vector<ActionRecord>& records)
{
    size_t pos = 0;
    while (pos < size) {
        ActionRecord rec;
        rec.code = data[pos++];
        if (rec.code == ActionEnd)
            return true;
        if (rec.code >= 0x80) {
            if (size - pos < 2)
                return false;
            size_t len = data[pos] | (data[pos + 1] << 8);
            pos += 2;
            if (len > size - pos)
                return false;
            rec.data.assign(data + pos, data + pos + len);
            pos += len;
        }
        records.push_back(std::move(rec));
    }
    return false;
}

std::vector<uint8_t> BuildActions(const std::vector<ActionRecord>& records)
{
    std::vector<uint8_t> out;
    for (const ActionRecord& rec : records) {
        out.push_back(rec.code);
        if (rec.code >= 0x80) {
            out.push_back(static_cast<uint8_t>(rec.data.size()));
            out.push_back(static_cast<uint8_t>(rec.data.size() >> 8));
            out.insert(out.end(), rec.data.begin(), rec.data.end());
        }
    }
    out.push_back(ActionEnd);
    return out;
}

bool ParsePushItems(const std::vector<uint8_t>& data, std::vector<PushItem>& items)
{
    size_t pos = 0;
    while (pos < data.size()) {
        PushItem item{static_cast<PushType>(data[pos++]), pos, 0};
        switch (item.type) {
        case PushString: {
            const void* zero = std::memchr(data.data() + pos, 0, data.size() - pos);
            if (!zero)
                return false;
            item.size = static_cast<const uint8_t*>(zero) - (data.data() + pos);
            pos += item.size + 1;
            items.push_back(item);
            continue;
        }
        case PushNull:
        case PushUndefined:
            item.size = 0;
            break;
        case PushRegister:
        case PushBoolean:
        case PushConstant8:
            item.size = 1;
            break;
        case PushConstant16:
            item.size = 2;
            break;
        case PushFloat:
        case PushInteger:
            item.size = 4;
            break;
        case PushDouble:
            item.size = 8;
            break;
        default:
            return false;
        }
        if (item.size > data.size() - pos)
            return false;
        pos += item.size;
        items.push_back(item);
    }
    return true;
}

std::vector<std::string> ParseConstantPool(const std::vector<uint8_t>& data)
{
    BitReader r(data);
    uint32_t count = r.U16();
    std::vector<std::string> strings;
    for (uint32_t i = 0; i < count && !r.AtEnd(); ++i)
        strings.push_back(r.String());
    return strings;
}

void ActionBuilder::Record(uint8_t code, const std::vector<uint8_t>& data)
{
    m_bytes.push_back(code);
    m_bytes.push_back(static_cast<uint8_t>(data.size()));
    m_bytes.push_back(static_cast<uint8_t>(data.size() >> 8));
    m_bytes.insert(m_bytes.end(), data.begin(), data.end());
}

void ActionBuilder::Op(uint8_t code)
{
    m_bytes.push_back(code);
}

void ActionBuilder::PushStr(const std::string& text)
{
    BitWriter w;
    w.U8(PushString);
    w.String(text);
    Record(ActionPush, w.Data());
}

void ActionBuilder::PushInt(int32_t value)
{
    BitWriter w;
    w.U8(PushInteger);
    w.U32(static_cast<uint32_t>(value));
    Record(ActionPush, w.Data());
}

void ActionBuilder::PushDbl(double value)
{
    BitWriter w;
    w.U8(PushDouble);
    w.Double(value);
    Record(ActionPush, w.Data());
}

void ActionBuilder::PushBool(bool value)
{
    Record(ActionPush, {PushBoolean, static_cast<uint8_t>(value ? 1 : 0)});
}

void ActionBuilder::GotoFrame(uint16_t frame)
{
    Record(ActionGotoFrame, {static_cast<uint8_t>(frame), static_cast<uint8_t>(frame >> 8)});
}

void ActionBuilder::GotoFrame2(bool play)
{
    Record(ActionGotoFrame2, {static_cast<uint8_t>(play ? 1 : 0)});
}

void ActionBuilder::SetTarget(const std::string& target)
{
    std::vector<uint8_t> data(target.begin(), target.end());
    data.push_back(0);
    Record(ActionSetTarget, data);
}

ActionBuilder::Label ActionBuilder::NewLabel()
{
    m_labels.push_back(SIZE_MAX);
    return static_cast<Label>(m_labels.size() - 1);
}

void ActionBuilder::Bind(Label label)
{
    m_labels[static_cast<size_t>(label)] = m_bytes.size();
}

void ActionBuilder::Jump(Label label)
{
    Record(ActionJump, {0, 0});
    m_fixups.push_back({m_bytes.size() - 2, label});
}

void ActionBuilder::If(Label label)
{
    Record(ActionIf, {0, 0});
    m_fixups.push_back({m_bytes.size() - 2, label});
}

std::vector<uint8_t> ActionBuilder::Finish() const
{
    std::vector<uint8_t> out = m_bytes;
    for (const Fixup& f : m_fixups) {
        // Offsets count from the end of the branch record.
        auto offset = static_cast<int32_t>(m_labels[static_cast<size_t>(f.label)]) - static_cast<int32_t>(f.at + 2);
        out[f.at] = static_cast<uint8_t>(offset);
        out[f.at + 1] = static_cast<uint8_t>(offset >> 8);
    }
    out.push_back(ActionEnd);
    return out;
}

} // namespace swf
