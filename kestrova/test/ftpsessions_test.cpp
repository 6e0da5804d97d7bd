// The FTP upload manager's stored sessions: the text's layout byte for byte, passwords kept
// protected and older plain ones read, damaged texts read as no session; the transfer type
// of a file and the names of its target.
#include "FtpManagerDlg.h"
#include "FtpSessionList.h"
#include "HexCoding.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// The paths and the user are fixed, and the tests below repeat them in the bytes they expect, so
// both places have to change together.
FtpSessionRecord Session(LPCTSTR pszName, LPCTSTR pszPassword)
{
    FtpSessionRecord record;
    record.strName = pszName;
    record.strFtpPath = "ftp://ftp.example.com/public_html/movies";
    record.strHttpPath = "http://www.example.com/movies";
    record.strUser = "me";
    record.strPassword = pszPassword;
    return record;
}

std::string Bytes(const CString& strHex)
{
    BYTE* pData = NULL;
    UINT nBytes = 0;
    // HexToBin hands over an array that the caller must free with delete[]. The string is made
    // with an explicit length because the data contains zero bytes.
    EXPECT_TRUE(HexToBin(strHex, pData, nBytes));
    std::string bytes(reinterpret_cast<char*>(pData), nBytes);
    delete[] pData;
    return bytes;
}

CString Hex(const std::string& bytes)
{
    CString strHex;
    BinToHex(strHex, reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    return strHex;
}

// A string as the archive lays it out.
std::string Stored(const std::string& text)
{
    // A length below 255 takes one byte. A longer text gets the mark FF and two bytes, the low one
    // first: 300 is 0x12C and becomes FF 2C 01. Exactly 255 already needs the long form, as FF is
    // the mark. No terminating zero is stored.
    std::string out;
    if (text.size() < 255) {
        out += static_cast<char>(text.size());
    } else {
        out += '\xff';
        out += static_cast<char>(text.size() & 0xFF);
        out += static_cast<char>(text.size() >> 8);
    }
    return out + text;
}

// The archive string at pos (1- or 3-byte length); pos moves past it.
std::string ReadStored(const std::string& bytes, size_t& pos)
{
    // Goes through unsigned char, because a signed FF would turn into a huge size_t and miss the
    // comparison with 0xFF.
    size_t nLength = static_cast<unsigned char>(bytes.at(pos++));
    if (nLength == 0xFF) {
        nLength = static_cast<unsigned char>(bytes.at(pos)) | static_cast<unsigned char>(bytes.at(pos + 1)) << 8;
        pos += 2;
    }
    std::string text = bytes.substr(pos, nLength);
    pos += nLength;
    return text;
}

TEST(FtpSessionList, NoSessionIsAnEmptyTextAndEmptyStringsAreOneByteEach)
{
    FtpSessionArray sessions;
    EXPECT_EQ(CString(), WriteFtpSessionList(sessions));
    sessions.Add(FtpSessionRecord());
    // Nine bytes: the count 1 in four bytes, low byte first, then a zero length for each of the
    // five strings. The empty password is stored as such, without a marker.
    EXPECT_EQ(CString("010000000000000000"), WriteFtpSessionList(sessions));
    FtpSessionArray back;
    EXPECT_TRUE(ReadFtpSessionList(_T("010000000000000000"), back));
    ASSERT_EQ(1, back.GetSize());
    EXPECT_TRUE(back[0].strName.IsEmpty() && back[0].strPassword.IsEmpty());
    // The array still holds a session from the call before; an empty text is read successfully and
    // clears it.
    EXPECT_TRUE(ReadFtpSessionList(_T(""), back));
    EXPECT_EQ(0, back.GetSize());
}

TEST(FtpSessionList, SessionsKeepTheArchiveLayoutWithTheirPasswordsProtected)
{
    FtpSessionArray sessions;
    sessions.Add(Session(_T("Home"), _T("pa55 word")));
    FtpSessionRecord wide = Session(_T("Long"), _T("x"));
    // 300 characters call for the three-byte length, the other form of a stored string.
    wide.strHttpPath = CString('h', 300);
    sessions.Add(wide);
    CString strText = WriteFtpSessionList(sessions);
    // MakeLower works on a copy, so this checks that the hexadecimal digits are written in lower
    // case.
    EXPECT_EQ(strText, CString(strText).MakeLower());
    std::string bytes = Bytes(strText);
    // The length is given because the literal would otherwise end at its first zero byte.
    EXPECT_EQ(std::string("\x02\0\0\0", 4), bytes.substr(0, 4));
    std::string first = Stored("Home") + Stored("ftp://ftp.example.com/public_html/movies") +
                        Stored("http://www.example.com/movies") + Stored("me");
    ASSERT_EQ(first, bytes.substr(4, first.size()));
    // The password's string: the marker, then the protected bytes, never the password.
    size_t nAt = 4 + first.size();
    // The length of the protected password isn't known in advance, so it is read from the data.
    // That moves nAt to where the second session must begin.
    std::string stored = ReadStored(bytes, nAt);
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ('\x01', stored[0]);
    EXPECT_TRUE(IsProtectedFtpPassword(stored.c_str()));
    EXPECT_EQ(std::string::npos, bytes.find("pa55 word"));
    std::string second = Stored("Long") + Stored("ftp://ftp.example.com/public_html/movies") +
                         Stored(std::string(300, 'h')) + Stored("me");
    EXPECT_EQ(second, bytes.substr(nAt, second.size()));

    FtpSessionArray back;
    ASSERT_TRUE(ReadFtpSessionList(strText, back));
    ASSERT_EQ(2, back.GetSize());
    EXPECT_EQ(CString("Home"), back[0].strName);
    EXPECT_EQ(CString("pa55 word"), back[0].strPassword);
    EXPECT_EQ(CString('h', 300), back[1].strHttpPath);
    EXPECT_EQ(CString("x"), back[1].strPassword);
    // Protected anew at every save, and read back the same.
    ASSERT_TRUE(ReadFtpSessionList(WriteFtpSessionList(back), back));
    EXPECT_EQ(CString("pa55 word"), back[0].strPassword);
}

TEST(FtpSessionList, PlainPasswordsOfOlderListsAreReadAndProtectedAtTheNextSave)
{
    // Five plain strings after the count; the last one has no marker, which is how a plain
    // password is told from a protected one.
    std::string older = std::string("\x01\0\0\0", 4) + Stored("Old") + Stored("ftp.example.com/www") +
                        Stored("http://example.com/") + Stored("anna") + Stored("plain secret");
    FtpSessionArray sessions;
    ASSERT_TRUE(ReadFtpSessionList(Hex(older), sessions));
    ASSERT_EQ(1, sessions.GetSize());
    EXPECT_EQ(CString("plain secret"), sessions[0].strPassword);
    EXPECT_EQ(CString("ftp.example.com/www"), sessions[0].strFtpPath);
    std::string saved = Bytes(WriteFtpSessionList(sessions));
    EXPECT_EQ(std::string::npos, saved.find("plain secret"));
    EXPECT_NE(std::string::npos, saved.find("\x01KVDP1:"));
}

TEST(FtpSessionList, AProtectedFormThisUserCannotOpenGivesAnEmptyPassword)
{
    // Starts with a text to show that a failure clears the password and doesn't leave the old
    // value standing.
    CString strPassword = "old";
    EXPECT_FALSE(UnprotectFtpPassword(_T("\x01KVDP1:00112233445566778899"), strPassword));
    EXPECT_TRUE(strPassword.IsEmpty());
    // Not hexadecimal after the marker, and in the next line nothing at all after it; both fail
    // like bytes that can't be opened.
    EXPECT_FALSE(UnprotectFtpPassword(_T("\x01KVDP1:zz"), strPassword));
    EXPECT_FALSE(UnprotectFtpPassword(_T("\x01KVDP1:"), strPassword));
    std::string list = std::string("\x01\0\0\0", 4) + Stored("S") + Stored("f") + Stored("h") + Stored("u") +
                       Stored("\x01KVDP1:00112233");
    FtpSessionArray sessions;
    // A password that can't be opened doesn't spoil the list: the session is kept and only its
    // password is empty.
    EXPECT_TRUE(ReadFtpSessionList(Hex(list), sessions));
    ASSERT_EQ(1, sessions.GetSize());
    EXPECT_TRUE(sessions[0].strPassword.IsEmpty());
    // A typed password cannot begin with a control character; one that looks like the
    // marker only by its printable part stays a plain password.
    EXPECT_TRUE(UnprotectFtpPassword(_T("KVDP1:0011"), strPassword));
    EXPECT_EQ(CString("KVDP1:0011"), strPassword);
    EXPECT_TRUE(ProtectFtpPassword(CString()).IsEmpty());
}

TEST(FtpSessionList, DamagedTextsGiveNoSessionAtAll)
{
    // Each session is five strings of two bytes, so the text is 4 + 10 + 10 = 24 bytes long. The
    // cases below cut it or change its count. "a session missing" keeps 14 bytes while the count
    // still says 2, and "a huge string" uses the length form with four more bytes after FF FF FF.
    std::string good = std::string("\x02\0\0\0", 4) + Stored("A") + Stored("f") + Stored("h") + Stored("u") +
                       Stored("p") + Stored("B") + Stored("f") + Stored("h") + Stored("u") + Stored("p");
    struct {
        const char* pszName;
        CString strText;
    } CASES[] = {
        {"odd length", Hex(good) + "0"},
        {"not hexadecimal", CString("0100000000000000g0")},
        {"blanks", CString("01 00 00 00")},
        {"short count", CString("0100")},
        {"a string cut", Hex(good.substr(0, good.size() - 1))},
        {"a session missing", Hex(good.substr(0, 4 + 10))},
        {"negative count", Hex(std::string("\xff\xff\xff\xff", 4) + good.substr(4))},
        {"a huge count", Hex(std::string("\xff\xff\xff\x7f", 4) + good.substr(4))},
        {"a huge string", Hex(std::string("\x01\0\0\0\xff\xff\xff\xff\xff\xff\x7f", 11) + "abc")},
    };
    for (const auto& c : CASES) {
        SCOPED_TRACE(c.pszName);
        FtpSessionArray sessions;
        // Puts a session in first, so that the size of 0 below shows the array was cleared and not
        // just left empty.
        sessions.Add(FtpSessionRecord());
        EXPECT_FALSE(ReadFtpSessionList(c.strText, sessions));
        EXPECT_EQ(0, sessions.GetSize());
    }
    FtpSessionArray sessions;
    EXPECT_TRUE(ReadFtpSessionList(Hex(good + "trailing"), sessions)); // bytes after the last session
    EXPECT_EQ(2, sessions.GetSize());
}

TEST(FtpManager, TextFilesGoInAsciiByWholeExtensionsAndEveryOtherFileInBinary)
{
    // The extension is what follows the last dot of the file name, compared whole and without
    // regard to case. Parts such as "ht" or "ml," don't count, nor does a dot in a folder's name,
    // and a name that is only ".css" has no extension.
    struct {
        const char* pszPath;
        DWORD dwType;
    } CASES[] = {
        {"C:\\site\\page.html", FTP_TRANSFER_TYPE_ASCII},
        {"C:\\site\\PAGE.HTM", FTP_TRANSFER_TYPE_ASCII},
        {"notes.txt", FTP_TRANSFER_TYPE_ASCII},
        {"a.c", FTP_TRANSFER_TYPE_ASCII},
        {"a.CPP", FTP_TRANSFER_TYPE_ASCII},
        {"style.css", FTP_TRANSFER_TYPE_ASCII},
        {"C:\\m\\movie.swf", FTP_TRANSFER_TYPE_BINARY},
        {"x.ht", FTP_TRANSFER_TYPE_BINARY},
        {"x.tml", FTP_TRANSFER_TYPE_BINARY},
        {"x.ph", FTP_TRANSFER_TYPE_BINARY},
        {"x.ml,", FTP_TRANSFER_TYPE_BINARY},
        {"x.h,php", FTP_TRANSFER_TYPE_BINARY},
        {"README", FTP_TRANSFER_TYPE_BINARY},
        {"C:\\dir.txt\\file", FTP_TRANSFER_TYPE_BINARY},
        {"C:\\site\\.css", FTP_TRANSFER_TYPE_BINARY},
        {"trailing.", FTP_TRANSFER_TYPE_BINARY},
    };
    for (const auto& c : CASES) {
        SCOPED_TRACE(c.pszPath);
        EXPECT_EQ(c.dwType, CFtpManagerDlg::GetTransferType(c.pszPath));
    }
    // Only the part after the last backslash is kept, with all its dots; a path without a
    // backslash stays whole.
    EXPECT_EQ(CString("movie.swf.html"), CFtpManagerDlg::RemoteName(_T("C:\\a b\\movie.swf.html")));
    EXPECT_EQ(CString("plain"), CFtpManagerDlg::RemoteName(_T("plain")));
    // The slash is added only where it is missing, so the address never ends in two.
    EXPECT_EQ(CString("http://example.com/m/"), CFtpManagerDlg::FolderAddress("http://example.com/m"));
    EXPECT_EQ(CString("http://example.com/m/"), CFtpManagerDlg::FolderAddress("http://example.com/m/"));
}

} // namespace
