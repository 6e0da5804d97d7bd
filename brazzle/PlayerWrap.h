// Puts a finished movie into the player movie, and writes the movie's HTML page.
#pragma once

#include <string>

// The folder of the running program, without a trailing backslash.
std::wstring ProgramFolder();

// Merges the movie into the player's timeline below the player's controls and
// replaces the movie file; width and height become the result's size in pixels.
// False (and the movie untouched) when either file cannot be read or the player has
// no placement named "video".
bool WrapInPlayer(const std::wstring& moviePath, const std::wstring& playerPath, int frameRate, long& width,
                  long& height);

// Writes <movie>.html from the template, filling in the title, size and movie name.
bool WriteHtmlPage(const std::wstring& moviePath, const std::wstring& templatePath, const std::wstring& title,
                   long width, long height);

// Rewrites a movie through the kit so that its header holds the true frame count.
bool RewriteMovie(const std::wstring& moviePath);
