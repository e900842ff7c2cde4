#pragma once
// Safe file replacement: a file is written whole to a temporary file beside its target and then
// put in the target's place in one step, so that a failure at any moment leaves either the old
// or the new content, never a mix, and no temporary file behind.

#include "platform/quicktime/Files.h"
#include "platform/quicktime/MacTypes.h"

#include <cstdint>
#include <functional>

// Swaps the contents of two files: 0 when swapped, fnfErr when any step failed (a missing file
// among them); then nothing has changed. Never throws. Files on different file systems are
// swapped through copies, and a failure there never loses either content.
OSErr ExchangeFiles(const FSSpec& first, const FSSpec& second);

// Copies source over target: 0 when the target holds the copy, wPrErr (-44) when the copy
// failed; the target then keeps its old content. The source is never changed; a source and a
// target that are the same file give -44.
OSErr CopyFileReplacing(const FSSpec& source, const FSSpec& target);

// A new empty file with a unique hidden name in the target's folder.
OSErr MakeTempFileBeside(const FSSpec& target, FSSpec& outTemp);

// Writes a new content for target: write() receives the open data fork (read and write) of a
// temporary file beside target; when it returns, the temporary takes the target's place. When
// write() throws, or any step fails, the temporary is removed, the target is left as it was and
// the code is returned (an LException's code; other exceptions are thrown on after clean-up).
OSErr ReplaceFileSafely(const FSSpec& target, const std::function<void(int16_t dataForkRefNum)>& write);

// ReplaceFileSafely with a buffer.
OSErr ReplaceFileContents(const FSSpec& target, const void* bytes, int32_t byteCount);
