// Mutation driver of a customised tool bar's stored buttons: the input is the stored value's
// bytes. What reads as buttons must be what the writer writes for them, byte for byte; what
// does not read must leave no buttons.
#include "BCGToolBarState.h"
#include "FuzzDriver.h"

void FuzzSetUp(FuzzSettings& settings)
{
    settings.nMaxSize = 16 * 1024;
    settings.tokens = {std::string("\x01\x00", 2), std::string("\x00\x00\x00\x00", 4),
                       std::string("\x00\x04", 2), std::string("\xFF\xFF", 2),
                       std::string("\x03", 1),     "Record"};
}

void FuzzOne(const uint8_t* pData, size_t nSize)
{
    const uint8_t* pGuarded = FuzzGuardedCopy(pData, nSize);
    std::vector<BCGToolBarButtonState> buttons(1);
    if (!BCGDecodeToolBarButtons(pGuarded, nSize, buttons)) {
        FuzzCheck(buttons.empty(), "no buttons from bytes that do not read");
        return;
    }
    FuzzCheck(buttons.size() <= (size_t)BCG_TOOLBAR_STATE_MAX_BUTTONS, "no more buttons than are kept");
    FuzzCheck(buttons.size() * 4 + 4 <= nSize, "every button took its bytes");
    std::vector<BYTE> again;
    BCGEncodeToolBarButtons(buttons, again);
    FuzzCheck(again.size() == nSize && std::equal(again.begin(), again.end(), pData),
              "the buttons read are written back as the same bytes");
}
