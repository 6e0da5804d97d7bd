// Wrapping a movie into the player movie, and the HTML page from its template.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "PlayerWrap.h"

#include "SwfAction.h"
#include "SwfEdit.h"
#include "SwfMovie.h"
#include "SwfPlace.h"
#include "SwfShape.h"
#include "TempFiles.h"

namespace
{

// Wraps small movies built in memory, or fills in a page template, by way of temporary files, then
// reads the output back and checks it. WrapInPlayer rewrites the movie file in place, so a movie
// is written before a wrap and read from the same path afterwards. The first two tests need
// swfplayer.swf in the program's folder; the third builds its own player to control the script and
// the placement name.
void WriteAll(const std::wstring& path, const std::vector<uint8_t>& bytes)
{
    FILE* f = _wfopen(path.c_str(), L"wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

void WriteMovieFile(const std::wstring& path, const swf::Movie& m)
{
    std::vector<uint8_t> bytes;
    // A failed ASSERT leaves only this helper, not the test that called it, and it needs a
    // function that returns void.
    ASSERT_TRUE(swf::WriteMovie(m, true, bytes));
    WriteAll(path, bytes);
}

// A movie as Brazzle writes one: 100 x 50 pixels, a key frame and a delta over three frames.
swf::Movie RecordedMovie()
{
    swf::Movie m;
    // Sizes are in twips, 20 to the pixel, so 2000 by 1000 is 100 by 50 pixels.
    m.frame = {0, 2000, 0, 1000};
    m.frameRate = 10 << 8;
    swf::Matrix identity;
    m.tags.push_back(swf::SetBackgroundColor(0, 0, 0));
    // The bytes are id 1, format 5, width 1 and height 1, with no pixel data behind them; the
    // tests only look at ids and never draw the bitmap.
    m.tags.push_back(swf::Tag(swf::TagDefineBitsLossless2, {1, 0, 5, 1, 0, 1, 0}));
    m.tags.push_back(swf::BitmapRectsShape(2, 1, 100, 50, {{0, 0, 2000, 1000}}));
    // The tests rely on the depths 101 and 102: they must be above the player's own, which are
    // told apart by being under 100.
    m.tags.push_back(swf::PlaceObject2(101, 2, &identity));
    m.tags.push_back(swf::ShowFrame());
    m.tags.push_back(swf::Tag(swf::TagDefineBitsLossless2, {3, 0, 5, 1, 0, 1, 0}));
    m.tags.push_back(swf::BitmapRectsShape(4, 3, 100, 50, {{0, 0, 2000, 1000}}));
    m.tags.push_back(swf::PlaceObject2(102, 4, &identity));
    m.tags.push_back(swf::ShowFrame());
    m.tags.push_back(swf::ShowFrame());
    return m;
}

swf::Movie ReadBack(const std::wstring& path)
{
    swf::Movie m;
    // EXPECT rather than ASSERT, because this function returns a value. After a failed read the
    // test goes on with whatever m holds.
    EXPECT_EQ(swf::ReadMovie(ReadAll(path), m), swf::ReadResult::Ok);
    return m;
}

std::wstring Player()
{
    return ProgramFolder() + L"\\swfplayer.swf";
}

} // namespace

TEST(PlayerWrap, MovieTakesThePlaceholdersPlaceAboveTheControls)
{
    std::wstring movie = TempPath(L"wrap movie.swf");
    WriteMovieFile(movie, RecordedMovie());
    swf::Movie player = ReadBack(Player());
    long width = 0, height = 0;
    ASSERT_TRUE(WrapInPlayer(movie, Player(), 10, width, height));
    EXPECT_EQ(width, 100);
    // 27 pixels is the height of the player's frame, added below the 50 of the movie.
    EXPECT_EQ(height, 50 + 27);

    swf::Movie m = ReadBack(movie);
    EXPECT_EQ(m.frameRate, 10 << 8);
    EXPECT_EQ(m.CountFrames(), 3);
    ASSERT_EQ(m.tags[0].code, swf::TagSetBackgroundColor);
    // White is the player's background; the movie's own was black and must be gone.
    EXPECT_EQ(m.tags[0].data, (std::vector<uint8_t>{255, 255, 255}));
    int backgrounds = 0, videoPlacements = 0;
    std::vector<bool> depths(65536);
    uint16_t highestPlayerDepth = 0;
    std::vector<bool> playerIds;
    // Taken from the untouched player, so the ids in the wrapped movie can be checked against it.
    swf::MarkDefinedIds(player.tags, playerIds);
    for (const swf::Tag& t : m.tags) {
        backgrounds += t.code == swf::TagSetBackgroundColor;
        swf::PlaceInfo info;
        if (!swf::ParsePlaceObject2(t, info))
            continue;
        videoPlacements += info.name == "video";
        if (info.depth < 100) {
            // The player's objects: moved right 20 and down below the movie.
            highestPlayerDepth = std::max(highestPlayerDepth, info.depth);
            // In twips: at least one pixel to the right, and two pixels below the movie's 1000.
            EXPECT_GE(info.matrix.translateX, 20);
            EXPECT_GE(info.matrix.translateY, 1000 + 40);
        }
    }
    EXPECT_EQ(backgrounds, 1);
    EXPECT_EQ(videoPlacements, 0);
    // The movie's objects come above the player's depths, with ids the player does not use.
    std::vector<uint16_t> movieDepths;
    for (const swf::Tag& t : m.tags) {
        swf::PlaceInfo info;
        // Needs the highest player depth from the loop above, so the two loops cannot be merged.
        if (swf::ParsePlaceObject2(t, info) && info.depth > highestPlayerDepth)
            movieDepths.push_back(info.depth);
        if (t.code == swf::TagDefineBitsLossless2 || t.code == swf::TagDefineShape) {
            EXPECT_FALSE(playerIds[t.FirstU16()]) << t.FirstU16();
        }
    }
    // The movie's depths move up by the player's highest. With the control clip at depth 7 they
    // become 108 and 109.
    EXPECT_EQ(movieDepths, (std::vector<uint16_t>{static_cast<uint16_t>(101 + highestPlayerDepth),
                                                  static_cast<uint16_t>(102 + highestPlayerDepth)}));
    DeleteFileW(movie.c_str());
}

TEST(PlayerWrap, FrameRateAndAutostartArePatched)
{
    std::wstring movie = TempPath(L"wrap patch.swf");
    WriteMovieFile(movie, RecordedMovie());
    long width, height;
    ASSERT_TRUE(WrapInPlayer(movie, Player(), 17, width, height));
    swf::Movie m = ReadBack(movie);
    std::vector<int> ints; // the integers pushed right after the two names
    for (const swf::Tag& t : m.tags) {
        if (t.code != swf::TagDoAction)
            continue;
        std::vector<swf::ActionRecord> records;
        ASSERT_TRUE(swf::ParseActions(t.data.data(), t.data.size(), records));
        for (size_t i = 0; i + 1 < records.size(); ++i) {
            const std::vector<uint8_t>& d = records[i].data;
            std::vector<swf::PushItem> items;
            // Only a push of a single string can be one of the names, so pushes with several items
            // are passed over.
            if (records[i].code != swf::ActionPush || !swf::ParsePushItems(d, items) || items.size() != 1 ||
                items[0].type != swf::PushString)
                continue;
            // Byte 0 of the push data is the item type; the text starts after it.
            std::string name(d.begin() + 1, d.begin() + 1 + static_cast<ptrdiff_t>(items[0].size));
            const std::vector<uint8_t>& next = records[i + 1].data;
            // An integer push is five bytes: the type, then 32 bits with the low byte first. The
            // later read of _autostart is followed by no such push, so it adds nothing to the
            // list.
            if ((name == "_framerate" || name == "_autostart") && next.size() == 5 && next[0] == swf::PushInteger)
                ints.push_back(next[1] | next[2] << 8 | next[3] << 16 | next[4] << 24);
        }
    }
    // The generated player holds 12 and 1. Wrapping puts in the given rate and turns autostart
    // off.
    EXPECT_EQ(ints, (std::vector<int>{17, 0}));
    DeleteFileW(movie.c_str());
}

TEST(PlayerWrap, DoublesAreZeroedAndPlayersWithoutVideoLeaveTheMovie)
{
    swf::Movie player;
    player.frame = {0, 400, 0, 400};
    swf::ActionBuilder a;
    a.PushStr("_framerate");
    // A double in the place where the generated player has an integer.
    a.PushDbl(12.5);
    a.Op(swf::ActionSetVariable);
    player.tags.push_back(a.DoAction());
    swf::ShapeBuilder s;
    s.Rectangle(0, 0, 20, 20, s.AddSolidFill(1, 2, 3));
    player.tags.push_back(s.Build(swf::TagDefineShape, 1, {0, 20, 0, 20}));
    swf::Matrix identity;
    player.tags.push_back(swf::PlaceObject2(1, 1, &identity, "video"));
    player.tags.push_back(swf::ShowFrame());
    std::wstring playerPath = TempPath(L"wrap dbl player.swf");
    WriteMovieFile(playerPath, player);
    std::wstring movie = TempPath(L"wrap dbl.swf");
    WriteMovieFile(movie, RecordedMovie());
    long width, height;
    ASSERT_TRUE(WrapInPlayer(movie, playerPath, 10, width, height));
    swf::Movie m = ReadBack(movie);
    EXPECT_EQ(m.tags[0].code, swf::TagDoAction); // no background colour first: none is added
    // The name's push takes 3 bytes of action header, 1 of type, 10 of text and 1 terminator, 15
    // in all. The next push has 3 and 1 more before its value, so the double fills bytes 19 to 26.
    EXPECT_EQ(std::vector<uint8_t>(m.tags[0].data.begin() + 19, m.tags[0].data.begin() + 27),
              std::vector<uint8_t>(8, 0));

    // Without the placement named "video" the movie is left as it was.
    player.tags[2] = swf::PlaceObject2(1, 1, &identity, "other");
    WriteMovieFile(playerPath, player);
    // The successful wrap above changed this file, so a fresh movie is needed before the refusals.
    WriteMovieFile(movie, RecordedMovie());
    std::vector<uint8_t> before = ReadAll(movie);
    // A value that no wrap would give here, to show that a refusal leaves width as it was.
    width = height = 7;
    EXPECT_FALSE(WrapInPlayer(movie, playerPath, 10, width, height));
    EXPECT_EQ(ReadAll(movie), before);
    EXPECT_EQ(width, 7);
    EXPECT_FALSE(WrapInPlayer(movie, TempPath(L"no such player.swf"), 10, width, height));
    EXPECT_FALSE(WrapInPlayer(movie, L"", 10, width, height));
    // Checked again after the missing player and the empty path: none of the three refusals may
    // touch the movie.
    EXPECT_EQ(ReadAll(movie), before);
    DeleteFileW(movie.c_str());
    DeleteFileW(playerPath.c_str());
}

TEST(HtmlPage, TemplateFieldsAreFilledIn)
{
    std::wstring tpl = TempPath(L"page.tpl");
    // Repeats fields within a line and across lines, and puts one behind 3000 characters to go
    // past any modest line buffer.
    std::string text = "<title>$title</title>\r\n<h2>$title</h2>\r\nsize $width x $height, $width wide\r\n"
                       "<embed src=\"$movie\">\r\n" +
                       std::string(3000, 'x') + "$movie\r\n";
    WriteAll(tpl, std::vector<uint8_t>(text.begin(), text.end()));
    std::wstring movie = TempPath(L"page movie.swf");
    ASSERT_TRUE(WriteHtmlPage(movie, tpl, L"Caf\u00e9 & <b>", 320, 267));
    // The page's name is the movie's full name with .html added, so the .swf stays in it.
    std::vector<uint8_t> page = ReadAll(movie + L".html");
    std::string html(page.begin(), page.end());
    // The title is written as UTF-8 with its markup characters escaped, so <b> shows as text.
    EXPECT_NE(html.find("<title>Caf\xc3\xa9 &amp; &lt;b&gt;</title>\r\n<h2>Caf"), std::string::npos) << html;
    EXPECT_NE(html.find("size 320 x 267, 320 wide\r\n"), std::string::npos);
    // The link holds the file name without its folder, with the space as %20.
    EXPECT_NE(html.find("<embed src=\"page%20movie.swf\">"), std::string::npos) << html;
    EXPECT_NE(html.find(std::string(3000, 'x') + "page%20movie.swf\r\n"), std::string::npos); // long lines grow

    // No title: the heading goes and the title is the movie's name.
    ASSERT_TRUE(WriteHtmlPage(movie, tpl, L"", 1, 2));
    page = ReadAll(movie + L".html");
    html.assign(page.begin(), page.end());
    EXPECT_EQ(html.find("<h2>"), std::string::npos);
    // Only the heading's text goes; its line break stays, which leaves the empty line expected
    // here.
    EXPECT_NE(html.find("<title>page movie.swf</title>\r\n\r\n"), std::string::npos) << html;

    // A name that is not a plain address: the link is percent-encoded, the title stays readable.
    std::wstring odd = TempPath(L"take #2 100% & caf\u00e9.swf");
    // The same name needs two encodings. In the link, # and % have meanings of their own and must
    // become %23 and %25; in the title only & is escaped.
    ASSERT_TRUE(WriteHtmlPage(odd, tpl, L"", 1, 2));
    page = ReadAll(odd + L".html");
    html.assign(page.begin(), page.end());
    EXPECT_NE(html.find("<embed src=\"take%20%232%20100%25%20%26%20caf%C3%A9.swf\">"), std::string::npos) << html;
    EXPECT_NE(html.find("<title>take #2 100% &amp; caf\xc3\xa9.swf</title>"), std::string::npos) << html;
    DeleteFileW((odd + L".html").c_str());

    // Removed first, so that finding no page afterwards proves the failed call did not create one.
    DeleteFileW((movie + L".html").c_str());
    EXPECT_FALSE(WriteHtmlPage(movie, TempPath(L"no such template.tpl"), L"t", 1, 2));
    EXPECT_EQ(GetFileAttributesW((movie + L".html").c_str()), INVALID_FILE_ATTRIBUTES);
    DeleteFileW(tpl.c_str());
}
