// Editing whole movies for merging them: character ids and the depths of the
// display list, JPEG tables.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "SwfMovie.h"

namespace swf
{

using IdMap = std::function<uint16_t(uint16_t)>;

// Rewrites every character id that the tag defines or refers to (also inside sprites,
// shapes' bitmap fills, buttons and texts). False for a tag whose ids it cannot find.
bool MapCharacterIds(Tag& tag, const IdMap& map);

// Marks the ids defined by the movie's top-level tags (and their sprites).
void MarkDefinedIds(const std::vector<Tag>& tags, std::vector<bool>& used);
// Marks the depths that top-level placements and removals use; returns the highest (0 when none).
uint16_t MarkDepths(const std::vector<Tag>& tags, std::vector<bool>& used);

// Gives the movie's characters ids that are not marked in `taken`. False when there
// are not enough free ids or a tag cannot be rewritten; the movie may then be half done.
bool RenumberIds(Movie& movie, const std::vector<bool>& taken);
// Adds `delta` to the depth of every top-level placement and removal (and clip depths).
bool ShiftDepths(Movie& movie, int delta);

// Turns every DEFINEBITS that uses the movie's JPEGTABLES into a DEFINEBITSJPEG2 that
// carries the tables itself, and drops the JPEGTABLES tag.
void MergeJpegTables(Movie& movie);

} // namespace swf
