#pragma once

// The process-wide set-up that the first live control runs and the last one
// tears down, and the small helpers of the scene code: folders of the
// installation, colour sources, source labels, messages and settings.
// Thread that creates and releases the controls; the message and setting
// buffers are shared, so their text must be used before the next call.

#include "engine/scene/AcceleratorTable.h"
#include "platform/base/WinTypes.h"

#include <string>

// Size of the callers' path buffers.
constexpr std::size_t kPathBufferSize = 260;

// Ids under which callers name the registered clipboard formats.
constexpr int kTextBoxTextFormatId = 111;
constexpr int kComponentFormatId = 222;
constexpr int kSlideFormatId = 333;

// Counts the control in; the first one registers the clipboard formats,
// reads InstallDir, makes the process's work folder (WorkFolder.h: removing
// first those that processes no longer running left), creates the texture
// cache, loads the plug-in modules and the accelerator table. False (after
// its message box) when that fails.
bool initSession();
// Counts the control out; the last one deletes the process-wide objects,
// unloads the modules and removes the process's work folder with
// everything in it; the folders of other processes stay.
void releaseSession();

// The format registered for the id, 0 for any other id.
UINT clipboardFormat(int id);

// The work and resource folders, ending in '/', into a buffer of kPathBufferSize
// bytes; empty while no installation folder is known (a failed set-up). The
// work folder is this process's own sub-folder of the installation's
// "work/", named by its process id; it is empty too when the set-up could
// not make it, and stays known after the last release.
void getWorkDir(char* buffer);
void getResourceDir(char* buffer);
// The installation folder itself, the same way.
void getInstallDir(char* buffer);
// A bare file name becomes the process's work folder path plus the name
// (empty while no work folder is known); a "color://" source or a path with
// a '/' stays.
void resolveWorkPath(std::string* source);

// 0 empty or absent, 3 "http://", 2 "color://", 1 a path or a file name
// (labelled by its file name: what follows the last '/' or backslash).
// label, when given, receives the display label (left alone for kind 0); a
// "color://" source that parseColorSource refuses is labelled black.
int describeSource(const char* source, std::string* label);
// "color://W H R G B": the colour red + green * 256 + blue * 65536 (each the
// number's low 8 bits), the width and the height. False, with the outputs
// untouched, for a source that parseColorSource (ColorSource.h) refuses.
bool readColorSpec(const char* source, COLORREF* colour, int* width, int* height);

// printf-style text in an information box captioned "Vuzo"; the box's answer.
int showMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The string value under the product key (plus subKey when given); an empty
// text when it cannot be read or does not fit 512 bytes.
const char* readRegString(const char* subKey, const char* valueName);
// Stores a string value under the product key; failures are not reported.
void writeRegString(const char* subKey, const char* valueName, const char* text);

// The accelerator table loaded by the set-up, or null.
HACCEL sessionAccelerators();
