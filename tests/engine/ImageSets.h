// SPDX-License-Identifier: GPL-3.0-or-later
// Characters read from real files, with and without a 2× set, and what their windows show.
#pragma once

#include "EngineTest.h"

#include "CharacterFixtures.h"

#include <QFile>
#include <QTemporaryDir>

namespace enginetest {

class ImageSetTest : public EngineTest {
protected:
    ImageSetTest() {
        services_.loader = nullptr;
        services_.characterFolders = {folder_.path().toStdString()};
    }

    // The checkered character (CheckeredCharacter), loaded and at rest.
    engine::CharacterDisplay& LoadCheckered(bool with2x) {
        const QString name = with2x ? "Two.acs" : "One.acs";
        QFile file(folder_.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(fixture::CheckeredCharacter(with2x));
        file.close();
        EXPECT_EQ(Load(u"C", name.toStdU16String()), S_OK);
        ComPtr<IAgentCtlCharacter> plain;
        EXPECT_EQ(Characters()->Character(WideString(u"C").Get(), plain.Put()), S_OK);
        plain.As(character_);
        WaitForFrames();
        return DisplayOf(character_);
    }

    QTemporaryDir folder_;
    ComPtr<IAgentCtlCharacterEx> character_;
};

} // namespace enginetest
