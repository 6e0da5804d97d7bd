// The program's own command line: tokens and keywords.
#include "FastCmdLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Copies the tokens in order for comparison; GetNext moves pos on and makes it null after the last
// one.
std::vector<std::string> Tokens(const CFastCmdLine& cmd)
{
    std::vector<std::string> tokens;
    for (POSITION pos = cmd.m_Args.GetHeadPosition(); pos;)
        tokens.push_back(static_cast<LPCTSTR>(cmd.m_Args.GetNext(pos)));
    return tokens;
}

struct Case {
    const char* pszLine;
    int nResult;
    BOOL bFlash;
    const char* pszJob;
    BOOL bMin;
    int nCrash;
    std::vector<std::string> tokens;
};

// Result 0 needs a keyword with the right number of tokens; otherwise it is -1 and the fields keep
// their defaults. One leading '/' or '-' is dropped, so "-/min" leaves "/min". Case doesn't
// matter, though tokens keep theirs. A blank at the end adds an empty token, which is why "min "
// fails.
const Case CASES[] = {
    {"min", 0, FALSE, "", TRUE, 0, {"min"}},
    {"/min", 0, FALSE, "", TRUE, 0, {"min"}},
    {"-MIN", 0, FALSE, "", TRUE, 0, {"MIN"}},
    {"  \tMin", 0, FALSE, "", TRUE, 0, {"Min"}},
    {"min ", -1, FALSE, "", FALSE, 0, {"min", ""}},
    {"", -1, FALSE, "", FALSE, 0, {""}},
    {"-/min", -1, FALSE, "", FALSE, 0, {"/min"}},
    {"flash C:\\jobs\\a.txt", 0, TRUE, "C:\\jobs\\a.txt", FALSE, 0, {"flash", "C:\\jobs\\a.txt"}},
    {"/Flash\tjob.txt", 0, TRUE, "job.txt", FALSE, 0, {"Flash", "job.txt"}},
    {"flash C:\\my jobs\\a.txt", -1, FALSE, "", FALSE, 0, {"flash", "C:\\my", "jobs\\a.txt"}},
    {"flash \"C:\\my jobs\\a b.txt\"", 0, TRUE, "C:\\my jobs\\a b.txt", FALSE, 0, {"flash", "C:\\my jobs\\a b.txt"}},
    {"flash \"C:\\unterminated path", 0, TRUE, "C:\\unterminated path", FALSE, 0, {"flash", "C:\\unterminated path"}},
    {"flash \"job.txt\" ", -1, FALSE, "", FALSE, 0, {"flash", "job.txt", ""}},
    {"crash 7", 0, FALSE, "", FALSE, 7, {"crash", "7"}},
    {"-CRASH x", 0, FALSE, "", FALSE, 0, {"CRASH", "x"}},
    {"crash", -1, FALSE, "", FALSE, 0, {"crash"}},
    {"min flash", -1, FALSE, "", FALSE, 0, {"min", "flash"}},
    {"video.avi", -1, FALSE, "", FALSE, 0, {"video.avi"}},
};

TEST(FastCmdLine, TokensAndKeywords)
{
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.pszLine);
        // A new object for each row, so nothing from the row before can pass for a default.
        CFastCmdLine cmd;
        EXPECT_EQ(cmd.Parse(c.pszLine), c.nResult);
        EXPECT_EQ(cmd.m_bConvertToFlash, c.bFlash);
        EXPECT_STREQ(cmd.m_strJobFile, c.pszJob);
        EXPECT_EQ(cmd.m_bRunMinimized, c.bMin);
        EXPECT_EQ(cmd.m_nCrash, c.nCrash);
        EXPECT_EQ(Tokens(cmd), c.tokens);
    }
}

TEST(FastCmdLine, OverlongTokenKeepsItsFirst511Characters)
{
    std::string longToken(600, 'a');
    CFastCmdLine cmd;
    cmd.Parse(("flash " + longToken).c_str());
    EXPECT_EQ(std::string(cmd.m_strJobFile), std::string(511, 'a'));

    CFastCmdLine withSwitch;
    // The dash takes one of the 511 places, so 510 letters remain. The rest of the long token is
    // dropped and doesn't become a token itself: "x" is the second one.
    withSwitch.Parse(("-" + longToken + " x").c_str());
    EXPECT_EQ(Tokens(withSwitch), (std::vector<std::string>{std::string(510, 'a'), "x"}));
}

} // namespace
