// The stored form of a customised tool bar's buttons: the bytes of a small bar, buttons written
// and read back, texts kept within their limit, and damaged or foreign bytes read as no state.
#include "BCGToolBarState.h"
#include <gtest/gtest.h>

namespace
{

// A default-made state, used beside this helper in the tests, is a separator: command 0, no flags,
// no text.
BCGToolBarButtonState Button(UINT nID, BOOL bImage, BOOL bText, const char* pszText)
{
    BCGToolBarButtonState button;
    button.nID = nID;
    button.bImage = bImage;
    button.bText = bText;
    button.strText = pszText;
    return button;
}

std::vector<BYTE> Encode(const std::vector<BCGToolBarButtonState>& buttons)
{
    std::vector<BYTE> bytes;
    BCGEncodeToolBarButtons(buttons, bytes);
    return bytes;
}

TEST(ToolBarState, TheBytesOfASmallBar)
{
    std::vector<BYTE> bytes =
        Encode({Button(32843, TRUE, TRUE, "Record"), BCGToolBarButtonState(), Button(0x7F01, FALSE, TRUE, "")});
    // Numbers are stored low byte first: version 1, count 3, then the buttons. 32843 is 0x804B, so
    // 0x4B, 0x80; flags 3 are picture (1) plus text (2); 6 is the length of "Record", which has no
    // closing zero. The separator is four zeros, and the last button has flags 2 and length 0.
    const std::vector<BYTE> expected = {1,   0,   3,   0, 0x4B, 0x80, 3, 6, 'R',  'e', 'c',
                                        'o', 'r', 'd', 0, 0,    0,    0, 1, 0x7F, 2,   0};
    EXPECT_EQ(bytes, expected);
}

TEST(ToolBarState, ButtonsReadBackAsWritten)
{
    // The four entries cover each combination of the two flags: picture only, none, both, and text
    // only.
    std::vector<BCGToolBarButtonState> buttons = {Button(57601, TRUE, FALSE, "Open"), BCGToolBarButtonState(),
                                                  Button(32888, TRUE, TRUE, "Configure"),
                                                  Button(32869, FALSE, TRUE, "&Debug")};
    std::vector<BYTE> bytes = Encode(buttons);
    std::vector<BCGToolBarButtonState> read;
    ASSERT_TRUE(BCGDecodeToolBarButtons(bytes.data(), bytes.size(), read));
    ASSERT_EQ(read.size(), buttons.size());
    for (size_t i = 0; i < read.size(); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read[i].nID, buttons[i].nID);
        EXPECT_EQ(read[i].bImage, buttons[i].bImage);
        EXPECT_EQ(read[i].bText, buttons[i].bText);
        EXPECT_STREQ(read[i].strText, buttons[i].strText);
    }
    // An empty bar is a state of its own.
    bytes = Encode({});
    // read still holds the four buttons from above, so finding it empty shows that decoding
    // replaces the old content.
    EXPECT_TRUE(BCGDecodeToolBarButtons(bytes.data(), bytes.size(), read));
    EXPECT_TRUE(read.empty());
}

TEST(ToolBarState, LimitsOfTextsAndButtons)
{
    // The length of a text is a single byte, so 300 characters cannot be stored and 255 is the
    // most that can.
    CString strLong('x', 300);
    std::vector<BCGToolBarButtonState> buttons(BCG_TOOLBAR_STATE_MAX_BUTTONS + 5, Button(100, TRUE, TRUE, strLong));
    std::vector<BYTE> bytes = Encode(buttons);
    std::vector<BCGToolBarButtonState> read;
    // The encoder has to cut both the count and the texts itself, since the decoder refuses bytes
    // that exceed the limits.
    ASSERT_TRUE(BCGDecodeToolBarButtons(bytes.data(), bytes.size(), read));
    ASSERT_EQ(read.size(), (size_t)BCG_TOOLBAR_STATE_MAX_BUTTONS);
    EXPECT_EQ(read[0].strText.GetLength(), 255);
}

TEST(ToolBarState, DamagedOrForeignBytesAreNoState)
{
    // Version, count, "Record" (command, flags, length, text at 8..13), a separator at 14..17.
    const std::vector<BYTE> good = Encode({Button(32843, TRUE, TRUE, "Record"), BCGToolBarButtonState()});
    // 4 bytes of header, 4 + 6 for "Record" and 4 for the separator. The offsets in the cases
    // below rely on this layout.
    ASSERT_EQ(good.size(), 18u);
    auto changed = [&](size_t nAt, BYTE b) {
        std::vector<BYTE> bytes = good;
        bytes[nAt] = b;
        return bytes;
    };
    auto cut = [&](size_t nSize) { return std::vector<BYTE>(good.begin(), good.begin() + nSize); };
    std::vector<BYTE> longer = good;
    longer.push_back(0);
    // Each case breaks one rule of the layout. A count of 1 leaves the separator's four bytes
    // over, and a count of 3 asks for a button that is not there. cut(5) keeps one byte of the
    // two-byte command, and cut(10) two letters of six. Offset 6 holds the flags, 7 the text
    // length, 9 the "e", 16 and 17 the separator's flags and length.
    const struct {
        const char* pszWhat;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"nothing", {}},
        {"half a version", {1}},
        {"another version", changed(0, 2)},
        {"more buttons than kept", {1, 0, 0x01, 0x04}},
        {"more buttons than bytes", changed(2, 3)},
        {"fewer buttons than bytes", changed(2, 1)},
        {"cut in a command", cut(5)},
        {"cut in a text", cut(10)},
        {"a byte after the last button", longer},
        {"a flag that does not exist", changed(6, 4)},
        {"a text longer than the bytes", changed(7, 200)},
        {"a zero in a text", changed(9, 0)},
        {"a separator with a text", changed(17, 1)},
        {"a separator with flags", changed(16, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // Starts with a button in it, so a decoder that fails without clearing its output is
        // caught.
        std::vector<BCGToolBarButtonState> read = {Button(1, TRUE, TRUE, "stale")};
        EXPECT_FALSE(BCGDecodeToolBarButtons(c.bytes.data(), c.bytes.size(), read));
        EXPECT_TRUE(read.empty());
    }
    std::vector<BCGToolBarButtonState> read;
    // A null pointer must be refused even though the size claims 20 bytes.
    EXPECT_FALSE(BCGDecodeToolBarButtons(NULL, 20, read));
}

} // namespace
