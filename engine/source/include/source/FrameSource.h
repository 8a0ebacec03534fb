// SPDX-License-Identifier: GPL-3.0-or-later
// A loaded character as the engine needs it: its description, and its images and sounds by
// entry name. Images and sounds are read on the frame loader's thread, never on the thread that
// shows them, since reading may wait on a slow disk.
#pragma once

#include "charfile/CharacterModel.h"
#include "expected/Expected.h"

#include <QByteArray>
#include <QImage>

#include <string>

namespace engine {

class FrameSource {
public:
    virtual ~FrameSource() = default;
    virtual const charfile::CharacterModel& Model() const = 0;
    // The decoded image of an entry, or why it cannot be had (the file has changed since it
    // was opened, or the entry is damaged). Called from one thread at a time. With `scale` 2,
    // the entry's image of the character's 2× set, at a device pixel ratio of 2.
    virtual Expected<QImage> Image(const std::string& entry, int scale) = 0;
    // The bytes of a WAV entry; empty when there is none or it cannot be read.
    virtual QByteArray Sound(const std::string& entry) = 0;
};

} // namespace engine
