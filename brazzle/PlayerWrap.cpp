#include "PlayerWrap.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "SwfAction.h"
#include "SwfEdit.h"
#include "SwfMovie.h"
#include "SwfPlace.h"

namespace
{

const int kRewriteLevel = 1;

bool ReadFileBytes(const std::wstring& path, std::vector<uint8_t>& bytes)
{
    FILE* file = _wfopen(path.c_str(), L"rb");
    if (!file)
        return false;
    uint8_t chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(file);
    return true;
}

// Replaces the file through a file beside it, so that a failed write leaves the old one.
bool ReplaceFile(const std::wstring& path, const std::vector<uint8_t>& bytes)
{
    std::wstring temp = path + L".tmp";
    FILE* file = _wfopen(temp.c_str(), L"wb");
    if (!file)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = std::fclose(file) == 0 && ok;
    if (ok && MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING))
        return true;
    DeleteFileW(temp.c_str());
    return false;
}

bool ReadMovieFile(const std::wstring& path, swf::Movie& movie)
{
    std::vector<uint8_t> bytes;
    return ReadFileBytes(path, bytes) && swf::ReadMovie(bytes, movie) == swf::ReadResult::Ok;
}

// The first top-level DOACTION whose push of `name` is followed by a number gets the
// value there: an integer takes it in its lowest byte, a double becomes 0.0.
void PatchAction(swf::Movie& player, const char* name, const char* valueText)
{
    const size_t nameLength = std::strlen(name);
    for (swf::Tag& tag : player.tags) {
        if (tag.code != swf::TagDoAction)
            continue;
        std::vector<swf::ActionRecord> records;
        if (!swf::ParseActions(tag.data.data(), tag.data.size(), records))
            continue;
        std::vector<std::string> pool;
        bool match = false, patched = false;
        for (swf::ActionRecord& rec : records) {
            if (rec.code == swf::ActionConstantPool) {
                pool = swf::ParseConstantPool(rec.data);
                if (pool.size() > 1024)
                    pool.resize(1024);
            }
            if (rec.code != swf::ActionPush) {
                if (rec.code >= 0x80)
                    match = false;
                continue;
            }
            std::vector<swf::PushItem> items;
            swf::ParsePushItems(rec.data, items);
            for (const swf::PushItem& item : items) {
                const uint8_t* value = rec.data.data() + item.offset;
                if (item.type == swf::PushString && item.size == nameLength &&
                    std::memcmp(value, name, nameLength) == 0) {
                    match = true;
                } else if (item.type == swf::PushConstant8 && value[0] < pool.size() && pool[value[0]] == name) {
                    match = true;
                } else if (match && item.type == swf::PushInteger) {
                    uint8_t* v = rec.data.data() + item.offset;
                    v[0] = static_cast<uint8_t>(std::atoi(valueText));
                    v[1] = v[2] = v[3] = 0;
                    patched = true;
                    break;
                } else if (match && item.type == swf::PushDouble) {
                    std::memset(rec.data.data() + item.offset, 0, 8);
                    patched = true;
                    break;
                }
            }
            if (patched)
                break;
        }
        if (patched) {
            tag.data = swf::BuildActions(records);
            return;
        }
    }
}

// The player is the master: the movie's frames are merged into its timeline from the
// definition of the placeholder on, its ids and depths moved out of the player's way.
bool Combine(const swf::Movie& master, swf::Movie& movie, int32_t stageWidth, int32_t stageHeight, int32_t offsetX,
             int32_t offsetY, swf::Movie& result)
{
    std::vector<bool> ids, depths;
    swf::MarkDefinedIds(master.tags, ids);
    uint16_t highestDepth = swf::MarkDepths(master.tags, depths);
    int placeholder = -1;
    for (const swf::Tag& tag : master.tags) {
        swf::PlaceInfo info;
        if (swf::ParsePlaceObject2(tag, info) && (info.flags & swf::PlaceHasCharacter) && info.name == "video")
            placeholder = info.characterId;
    }
    if (placeholder < 0)
        return false; // no place for the movie: its tags would be lost
    if (!swf::RenumberIds(movie, ids) || !swf::ShiftDepths(movie, highestDepth))
        return false;

    result = swf::Movie();
    result.version = master.version;
    result.frameRate = master.frameRate;
    result.frame = master.frame;
    result.frame.xmax = master.frame.xmin + stageWidth;
    result.frame.ymax = master.frame.ymin + stageHeight;

    size_t next = 0; // the movie's next tag
    auto copyMovieFrame = [&](bool toEnd) {
        for (; next < movie.tags.size(); ++next) {
            const swf::Tag& tag = movie.tags[next];
            if (tag.code == swf::TagEnd)
                break;
            if (tag.code == swf::TagShowFrame && !toEnd) {
                ++next;
                break;
            }
            if (tag.code != swf::TagSetBackgroundColor)
                result.tags.push_back(tag);
        }
    };
    bool merging = false;
    for (const swf::Tag& original : master.tags) {
        swf::Tag tag = original;
        if (tag.code == swf::TagEnd)
            break;
        if (swf::IsDefinition(tag.code)) {
            if (tag.FirstU16() == placeholder) {
                merging = true;
                continue;
            }
            result.tags.push_back(tag);
            continue;
        }
        if (tag.code == swf::TagShowFrame) {
            if (merging)
                copyMovieFrame(false);
            result.tags.push_back(tag);
            continue;
        }
        if (tag.code == swf::TagPlaceObject || tag.code == swf::TagRemoveObject || tag.code == swf::TagPlaceObject2) {
            bool refers = false;
            if (tag.code == swf::TagPlaceObject2) {
                swf::PlaceInfo info;
                refers = swf::ParsePlaceObject2(tag, info) && (info.flags & swf::PlaceHasCharacter) &&
                         info.characterId == placeholder;
            } else {
                refers = tag.FirstU16() == placeholder;
            }
            if (refers)
                continue;
            if (tag.code != swf::TagRemoveObject && !swf::TranslatePlacement(tag, offsetX, offsetY))
                return false;
        }
        result.tags.push_back(tag);
    }
    copyMovieFrame(true);
    result.tags.push_back(swf::End());
    return true;
}

// Characters that would change the meaning of the page's markup.
std::string EscapeHtml(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
            break;
        }
    }
    return out;
}

// The movie's name as a relative link: a '#', '?' or '%' in a file name would otherwise
// end or change the address.
std::string EscapeUrl(const std::string& text)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            (c && std::strchr("-._~!$'()*+,;=@", c))) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string Utf8(const std::wstring& text)
{
    if (text.empty())
        return std::string();
    int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &out[0], size, nullptr, nullptr);
    return out;
}

} // namespace

std::wstring ProgramFolder()
{
    wchar_t path[MAX_PATH * 4] = L"";
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ProgramFolder), &module);
    DWORD n = GetModuleFileNameW(module, path, sizeof path / sizeof path[0]);
    std::wstring folder(path, n);
    size_t slash = folder.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : folder.substr(0, slash);
}

bool WrapInPlayer(const std::wstring& moviePath, const std::wstring& playerPath, int frameRate, long& width,
                  long& height)
{
    if (moviePath.empty() || playerPath.empty())
        return false;
    swf::Movie player, movie, result;
    if (!ReadMovieFile(playerPath, player))
        return false;
    swf::MergeJpegTables(player);
    if (!player.tags.empty() && player.tags[0].code == swf::TagSetBackgroundColor)
        player.tags[0] = swf::SetBackgroundColor(255, 255, 255);
    PatchAction(player, "_framerate", std::to_string(frameRate).c_str());
    PatchAction(player, "_autostart", "0");

    if (!ReadMovieFile(moviePath, movie))
        return false;
    swf::MergeJpegTables(movie);
    player.version = movie.version;
    player.frameRate = movie.frameRate;

    int32_t bottom = movie.frame.ymax;
    if (!Combine(player, movie, movie.frame.xmax, bottom + 540, 20, bottom + 40, result))
        return false;
    std::vector<uint8_t> bytes;
    if (!swf::WriteMovie(result, result.version >= 6, bytes, kRewriteLevel) || !ReplaceFile(moviePath, bytes))
        return false;
    width = result.frame.xmax / 20;
    height = result.frame.ymax / 20;
    return true;
}

bool RewriteMovie(const std::wstring& moviePath)
{
    swf::Movie movie;
    std::vector<uint8_t> bytes;
    return ReadMovieFile(moviePath, movie) && swf::WriteMovie(movie, true, bytes, kRewriteLevel) &&
           ReplaceFile(moviePath, bytes);
}

bool WriteHtmlPage(const std::wstring& moviePath, const std::wstring& templatePath, const std::wstring& title,
                   long width, long height)
{
    std::vector<uint8_t> tpl;
    if (!ReadFileBytes(templatePath, tpl))
        return false;
    size_t slash = moviePath.find_last_of(L"\\/");
    std::string fileName = Utf8(slash == std::wstring::npos ? moviePath : moviePath.substr(slash + 1));
    std::string movieName = EscapeHtml(fileName), movieUrl = EscapeUrl(fileName);
    std::string titleText = EscapeHtml(Utf8(title));
    std::string widthText = std::to_string(width), heightText = std::to_string(height);

    struct Token {
        const char* text;
        const std::string* value;
    };
    static const std::string nothing;
    const Token tokens[] = {
        {"<h2>$title</h2>", title.empty() ? &nothing : nullptr}, // only without a title
        {"$title", title.empty() ? &movieName : &titleText},
        {"$width", &widthText},
        {"$height", &heightText},
        {"$movie", &movieUrl},
    };
    // One pass from left to right: inserted text is never searched again.
    std::string in(tpl.begin(), tpl.end()), out;
    for (size_t pos = 0; pos < in.size();) {
        bool replaced = false;
        if (in[pos] == '<' || in[pos] == '$') {
            for (const Token& t : tokens) {
                size_t len = std::strlen(t.text);
                if (t.value && in.compare(pos, len, t.text) == 0) {
                    out += *t.value;
                    pos += len;
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced)
            out += in[pos++];
    }
    std::wstring page = moviePath + L".html";
    FILE* file = _wfopen(page.c_str(), L"wb");
    if (!file)
        return false;
    bool ok = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    return std::fclose(file) == 0 && ok;
}
