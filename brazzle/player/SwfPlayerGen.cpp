// Writes swfplayer.swf, the player movie that Brazzle wraps a movie in: a control bar
// below the movie with a play/pause button and a progress bar that seeks on a click.
// The bar is laid out at run time from the stage width, so it fits any movie.
//   swfplayergen <output file>
#include <cstdio>
#include <vector>

#include "SwfAction.h"
#include "SwfMovie.h"
#include "SwfPlace.h"
#include "SwfShape.h"

using namespace swf;

namespace
{

// Builds the whole player as one list of tags and writes it to the path given as the only
// argument. BuildPlayer defines each shape before the sprite or button that uses it, then places
// most of the results under an instance name. The scripts find the clips by those names, so a
// renamed placement needs the same change in the scripts. They also share the variable playing:
// the first frame sets it, the toggle button flips it, and the seek button reads it to choose
// whether the movie runs on after the jump.
const int32_t kPx = 20; // twips a pixel

// Shapes, sprites and buttons draw their ids from one number space, so each entry needs a value of
// its own.
enum Id : uint16_t {
    IdPlaceholder = 1,
    IdBgShape,
    IdBgClip,
    IdPlayShape,
    IdPauseShape,
    IdIconClip,
    IdToggleHit,
    IdToggleButton,
    IdTrackShape,
    IdSeekHit,
    IdSeekButton,
    IdTrackClip,
    IdBarShape,
    IdBarClip,
    IdControlClip,
};

// Index numbers that the get and set property actions take from the stack. The Flash Player fixes
// them, so they cannot be renumbered.
enum Property { PropXscale = 2, PropCurrentFrame = 4, PropTotalFrames = 5, PropXmouse = 20 };

Tag Rectangle(uint16_t id, int32_t x, int32_t y, int32_t w, int32_t h, uint8_t r, uint8_t g, uint8_t b)
{
    ShapeBuilder s;
    s.Rectangle(x, y, w, h, s.AddSolidFill(r, g, b));
    // Bounds are given as left, right, top, bottom, not as a corner and a size.
    return s.Build(TagDefineShape3, id, {x, x + w, y, y + h});
}

Tag Sprite(uint16_t id, const std::vector<std::vector<Tag>>& frames)
{
    // The id and the frame count are stored low byte first. The count's high byte is fixed at 0,
    // so a sprite built here can have at most 255 frames.
    std::vector<uint8_t> body{static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8),
                              static_cast<uint8_t>(frames.size()), 0};
    for (const std::vector<Tag>& frame : frames) {
        for (const Tag& t : frame)
            AppendTag(body, t);
        AppendTag(body, ShowFrame());
    }
    // A sprite carries its own tag list, which needs its own end tag besides the one that closes
    // the movie.
    AppendTag(body, End());
    return Tag(TagDefineSprite, body);
}

Tag Place(uint16_t depth, uint16_t id, int32_t x, int32_t y, const char* name = nullptr)
{
    Matrix m = Matrix::Translation(x, y);
    return PlaceObject2(depth, id, &m, name);
}

// A button that is only a hit area, running `actions` when it is released.
Tag HitButton(uint16_t id, uint16_t hitShape, const std::vector<uint8_t>& actions)
{
    BitWriter w;
    w.U16(id);
    w.U8(0);  // not a menu
    w.U16(0); // action offset, set below
    // The offset is counted from its own field, not from the start of the tag. That field follows
    // the two id bytes and the flag byte, so offsetAt is 3.
    size_t offsetAt = w.Size() - 2;
    w.U8(0x08); // hit test state only
    w.U16(hitShape);
    w.U16(1);
    w.WriteMatrix(Matrix());
    w.U8(0); // colour transform without terms
    w.U8(0); // end of records
    size_t actionStart = w.Size();
    w.U16(0);   // last condition
    w.U8(0x08); // over, down to over, up: released
    w.U8(0x00);
    w.Bytes(actions);
    std::vector<uint8_t>& data = w.Data();
    size_t offset = actionStart - offsetAt;
    data[offsetAt] = static_cast<uint8_t>(offset);
    data[offsetAt + 1] = static_cast<uint8_t>(offset >> 8);
    return Tag(TagDefineButton2, data);
}

// Frames count from 0 here: 0 shows the play triangle, 1 the pause bars. The closing empty target
// hands control back to the script's own timeline; without it the actions that follow would still
// address the icon.
void ShowIcon(ActionBuilder& a, uint16_t frame)
{
    a.SetTarget("icon");
    a.GotoFrame(frame);
    a.SetTarget("");
}

void SetPlaying(ActionBuilder& a, bool playing)
{
    a.PushStr("playing");
    a.PushBool(playing);
    a.Op(ActionSetVariable);
}

// Leaves the value on the stack for the next action. An empty target means the clip that the
// script runs in.
void PushProperty(ActionBuilder& a, const char* target, int property)
{
    a.PushStr(target);
    a.PushInt(property);
    a.Op(ActionGetProperty);
}

void PushStageWidthLess(ActionBuilder& a, int pixels)
{
    a.PushStr("Stage");
    a.Op(ActionGetVariable);
    a.PushStr("width");
    a.Op(ActionGetMember);
    a.PushInt(pixels);
    a.Op(ActionSubtract);
}

std::vector<uint8_t> ToggleActions()
{
    ActionBuilder a;
    auto pause = a.NewLabel(), done = a.NewLabel();
    a.PushStr("playing");
    a.Op(ActionGetVariable);
    // Jumps when the movie is playing, so the code straight below handles the stopped movie and
    // starts it.
    a.If(pause);
    a.Op(ActionPlay);
    SetPlaying(a, true);
    ShowIcon(a, 1);
    a.Jump(done);
    a.Bind(pause);
    a.Op(ActionStop);
    SetPlaying(a, false);
    ShowIcon(a, 0);
    a.Bind(done);
    return a.Finish();
}

// Runs inside the track clip: the mouse position over its 100-pixel width picks the frame.
std::vector<uint8_t> SeekActions()
{
    ActionBuilder a;
    auto stopped = a.NewLabel(), done = a.NewLabel();
    // The name stays at the bottom of the stack until ActionSetVariable takes it with the result.
    // With 300 frames and the mouse at 50, 50 / 100 * 300 + 1 gives frame 151. The added 1 is
    // there because this jump counts frames from 1.
    a.PushStr("seekFrame");
    PushProperty(a, "_root", PropTotalFrames);
    // The mouse position is in the clip's own unscaled units, so it runs from 0 to 100 however
    // wide the track is stretched.
    PushProperty(a, "", PropXmouse);
    a.PushInt(100);
    a.Op(ActionDivide);
    a.Op(ActionMultiply);
    a.Op(ActionToInteger);
    a.PushInt(1);
    a.Op(ActionAdd2);
    a.Op(ActionSetVariable);
    // The full path is needed because this script runs inside the track clip, while playing lives
    // on the main timeline.
    a.PushStr("_root.playing");
    a.Op(ActionGetVariable);
    a.Op(ActionNot);
    a.If(stopped);
    // Read before the target changes: seekFrame was set in the track clip and would not be found
    // from _root.
    a.PushStr("seekFrame");
    a.Op(ActionGetVariable);
    a.SetTarget("_root");
    a.GotoFrame2(true);
    a.SetTarget("");
    a.Jump(done);
    a.Bind(stopped);
    a.PushStr("seekFrame");
    a.Op(ActionGetVariable);
    a.SetTarget("_root");
    a.GotoFrame2(false);
    a.SetTarget("");
    a.Bind(done);
    return a.Finish();
}

// Every frame of the control clip: the bar's length follows the movie's position.
Tag UpdateBarAction()
{
    ActionBuilder a;
    a.PushStr("_root.bar");
    a.PushInt(PropXscale);
    // At frame 75 of 300 with the track scaled to 284 percent, the bar gets 0.25 * 284 = 71
    // percent, which is 71 pixels of its 100-pixel shape.
    PushProperty(a, "_root", PropCurrentFrame);
    PushProperty(a, "_root", PropTotalFrames);
    a.Op(ActionDivide);
    PushProperty(a, "_root.track", PropXscale);
    a.Op(ActionMultiply);
    a.Op(ActionSetProperty);
    return a.DoAction();
}

// The player's first frame: the variables Brazzle sets, the layout, and the start state.
Tag FirstFrameAction()
{
    ActionBuilder a;
    // Wrapping replaces the integers pushed right after these two names, so keep each name and its
    // value as neighbouring pushes of their own.
    a.PushStr("_framerate");
    a.PushInt(12);
    a.Op(ActionSetVariable);
    a.PushStr("_autostart");
    a.PushInt(1);
    a.Op(ActionSetVariable);
    a.PushStr("_root.bg");
    a.PushInt(PropXscale);
    PushStageWidthLess(a, 2);
    a.Op(ActionSetProperty);
    a.PushStr("_root.track");
    a.PushInt(PropXscale);
    // The track starts 28 pixels in, so 36 less than the stage width leaves 8 pixels free on its
    // right.
    PushStageWidthLess(a, 36);
    a.Op(ActionSetProperty);
    auto autostart = a.NewLabel(), done = a.NewLabel();
    a.PushStr("_autostart");
    a.Op(ActionGetVariable);
    a.If(autostart);
    a.Op(ActionStop);
    SetPlaying(a, false);
    ShowIcon(a, 0);
    a.Jump(done);
    a.Bind(autostart);
    SetPlaying(a, true);
    ShowIcon(a, 1);
    a.Bind(done);
    return a.DoAction();
}

Movie BuildPlayer()
{
    Movie m;
    m.version = 7;
    m.frame = {0, 320 * kPx, 0, 27 * kPx};
    // The rate is 8.8 fixed point: the high byte holds the whole frames per second.
    m.frameRate = 12 << 8;
    auto& t = m.tags;
    t.push_back(SetBackgroundColor(255, 255, 255));
    // The placeholder that the movie takes the place of.
    t.push_back(Rectangle(IdPlaceholder, 0, 0, 320 * kPx, 240 * kPx, 0, 0, 0));
    // Wrapping looks for the name "video" and refuses a player that has no such placement.
    t.push_back(Place(1, IdPlaceholder, 0, 0, "video"));

    // Clips that stretch are drawn 100 pixels wide, so a horizontal scale in percent is also their
    // width in pixels.
    t.push_back(Rectangle(IdBgShape, 0, 0, 100 * kPx, 25 * kPx, 0x30, 0x30, 0x30));
    t.push_back(Sprite(IdBgClip, {{Place(1, IdBgShape, 0, 0)}}));
    t.push_back(Place(2, IdBgClip, 0, 0, "bg"));

    ShapeBuilder play;
    // The tip lies at 12.5 pixels, midway between the corners at 5 and 20.
    play.Polygon({{7 * kPx, 5 * kPx}, {18 * kPx, 12 * kPx + 10}, {7 * kPx, 20 * kPx}},
                 play.AddSolidFill(255, 255, 255));
    t.push_back(play.Build(TagDefineShape3, IdPlayShape, {7 * kPx, 18 * kPx, 5 * kPx, 20 * kPx}));
    ShapeBuilder pause;
    int white = pause.AddSolidFill(255, 255, 255);
    pause.Rectangle(7 * kPx, 5 * kPx, 4 * kPx, 15 * kPx, white);
    pause.Rectangle(14 * kPx, 5 * kPx, 4 * kPx, 15 * kPx, white);
    t.push_back(pause.Build(TagDefineShape3, IdPauseShape, {7 * kPx, 18 * kPx, 5 * kPx, 20 * kPx}));
    ActionBuilder stop;
    stop.Op(ActionStop);
    // Each frame stops itself, or the sprite would loop between the two icons. The second frame
    // must clear depth 1 before it can place the pause bars there.
    t.push_back(Sprite(IdIconClip, {{Place(1, IdPlayShape, 0, 0), stop.DoAction()},
                                    {RemoveObject2(1), Place(1, IdPauseShape, 0, 0), stop.DoAction()}}));
    t.push_back(Place(3, IdIconClip, 0, 0, "icon"));
    t.push_back(Rectangle(IdToggleHit, 0, 0, 25 * kPx, 25 * kPx, 0, 0, 0));
    t.push_back(HitButton(IdToggleButton, IdToggleHit, ToggleActions()));
    t.push_back(Place(4, IdToggleButton, 0, 0));

    t.push_back(Rectangle(IdTrackShape, 0, 0, 100 * kPx, 7 * kPx, 0x80, 0x80, 0x80));
    // Reaches 9 pixels above the track, which is placed at 9, so a click counts over the full
    // 25-pixel height of the bar.
    t.push_back(Rectangle(IdSeekHit, 0, -9 * kPx, 100 * kPx, 25 * kPx, 0, 0, 0));
    t.push_back(HitButton(IdSeekButton, IdSeekHit, SeekActions()));
    t.push_back(Sprite(IdTrackClip, {{Place(1, IdTrackShape, 0, 0), Place(2, IdSeekButton, 0, 0)}}));
    t.push_back(Place(5, IdTrackClip, 28 * kPx, 9 * kPx, "track"));
    t.push_back(Rectangle(IdBarShape, 0, 0, 100 * kPx, 7 * kPx, 0x33, 0x99, 0xFF));
    t.push_back(Sprite(IdBarClip, {{Place(1, IdBarShape, 0, 0)}}));
    t.push_back(Place(6, IdBarClip, 28 * kPx, 9 * kPx, "bar"));

    // Two equal frames make the sprite loop, which runs the script again on each frame. A sprite
    // of one frame would run it only once.
    t.push_back(Sprite(IdControlClip, {{UpdateBarAction()}, {UpdateBarAction()}}));
    t.push_back(Place(7, IdControlClip, 0, 0, "control"));
    t.push_back(FirstFrameAction());
    t.push_back(ShowFrame());
    t.push_back(End());
    return m;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: swfplayergen <output file>\n");
        return 2;
    }
    std::vector<uint8_t> bytes;
    if (!WriteMovie(BuildPlayer(), true, bytes, 9))
        return 1;
    FILE* file = std::fopen(argv[1], "wb");
    if (!file)
        return 1;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The file is closed even after a short write, and a failed close also counts as failure,
    // since buffered bytes may only reach the disk then.
    return std::fclose(file) == 0 && ok ? 0 : 1;
}
