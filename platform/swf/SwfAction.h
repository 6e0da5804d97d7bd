// Action records of DOACTION tags and button actions: parsing, rebuilding, the items
// of a push, and a small assembler with jump labels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "SwfTag.h"

namespace swf
{

enum ActionCode : uint8_t {
    ActionEnd = 0x00,
    ActionNextFrame = 0x04,
    ActionPrevFrame = 0x05,
    ActionPlay = 0x06,
    ActionStop = 0x07,
    ActionAdd = 0x0A,
    ActionSubtract = 0x0B,
    ActionMultiply = 0x0C,
    ActionDivide = 0x0D,
    ActionNot = 0x12,
    ActionPop = 0x17,
    ActionToInteger = 0x18,
    ActionGetVariable = 0x1C,
    ActionSetVariable = 0x1D,
    ActionGetProperty = 0x22,
    ActionSetProperty = 0x23,
    ActionTrace = 0x26,
    ActionAdd2 = 0x47,
    ActionLess2 = 0x48,
    ActionEquals2 = 0x49,
    ActionGetMember = 0x4E,
    ActionSetMember = 0x4F,
    ActionCallMethod = 0x52,
    ActionGreater = 0x67,
    ActionGotoFrame = 0x81,
    ActionGetUrl = 0x83,
    ActionConstantPool = 0x88,
    ActionSetTarget = 0x8B,
    ActionGoToLabel = 0x8C,
    ActionPush = 0x96,
    ActionJump = 0x99,
    ActionIf = 0x9D,
    ActionGotoFrame2 = 0x9F,
};

// One record; codes from 0x80 on carry data.
struct ActionRecord {
    uint8_t code = ActionEnd;
    std::vector<uint8_t> data;
};

// Splits action bytes up to (not including) the END action. False when a record's
// length runs past the data or no END comes.
bool ParseActions(const uint8_t* data, size_t size, std::vector<ActionRecord>& records);
// Records followed by the END action.
std::vector<uint8_t> BuildActions(const std::vector<ActionRecord>& records);

enum PushType : uint8_t {
    PushString = 0,
    PushFloat = 1,
    PushNull = 2,
    PushUndefined = 3,
    PushRegister = 4,
    PushBoolean = 5,
    PushDouble = 6,
    PushInteger = 7,
    PushConstant8 = 8,
    PushConstant16 = 9,
};

// One item of a push record: its type and where its value lies in the record's data.
struct PushItem {
    PushType type;
    size_t offset; // of the value, after the type byte
    size_t size;   // bytes of the value (a string's without its zero)
};
bool ParsePushItems(const std::vector<uint8_t>& data, std::vector<PushItem>& items);
// The strings of a CONSTANTPOOL record.
std::vector<std::string> ParseConstantPool(const std::vector<uint8_t>& data);

// Writes action records; jumps and branches go to labels bound later.
class ActionBuilder
{
public:
    using Label = int;

    void Op(uint8_t code);
    void PushStr(const std::string& text);
    void PushInt(int32_t value);
    void PushDbl(double value);
    void PushBool(bool value);
    void GotoFrame(uint16_t frame);            // 0-based
    void GotoFrame2(bool play);                // the frame number (from 1) is popped
    void SetTarget(const std::string& target); // "" goes back to the own timeline
    Label NewLabel();
    void Bind(Label label);
    void Jump(Label label);
    void If(Label label); // branches when the popped value is true

    // The records so far with the END action; labels must all be bound.
    std::vector<uint8_t> Finish() const;
    Tag DoAction() const { return Tag(TagDoAction, Finish()); }

private:
    void Record(uint8_t code, const std::vector<uint8_t>& data);

    std::vector<uint8_t> m_bytes;
    std::vector<size_t> m_labels; // byte position of each bound label
    struct Fixup {
        size_t at; // position of the 16-bit offset
        Label label;
    };
    std::vector<Fixup> m_fixups;
};

} // namespace swf
