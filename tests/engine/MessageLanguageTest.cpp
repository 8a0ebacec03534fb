// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's messages and the character's menu in the language of the user's locale, through
// the catalog that the program installs at start.
#include "EngineTest.h"

#include "translation/Catalog.h"

#include <QCoreApplication>
#include <QMenu>
#include <QTest>
#include <QTranslator>

#include <cstdlib>
#include <optional>

namespace enginetest {
namespace {

class MessageLanguageTest : public EngineTest {
protected:
    // Without a value, lang_ means that LANG was not set, and the destructor then unsets it again.
    MessageLanguageTest() {
        if (const char* lang = std::getenv("LANG")) {
            lang_ = lang;
        }
    }
    // Translators and environment belong to the whole process, so tests run later would otherwise
    // get this test's language.
    ~MessageLanguageTest() override {
        RemoveCatalog();
        if (lang_) {
            setenv("LANG", lang_->c_str(), 1);
        } else {
            unsetenv("LANG");
        }
    }

    // The catalog installed as the program installs it, under the locale `lang`.
    static void SpeakIn(const char* lang) {
        // The old catalog goes first, so that it cannot supply texts the new one lacks. LC_ALL and
        // LC_MESSAGES take precedence over LANG and would hide the locale set here, so they are
        // cleared before InstallCatalog runs.
        RemoveCatalog();
        setenv("LANG", lang, 1);
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        translation::InstallCatalog();
    }

    static void RemoveCatalog() {
        // Finds translators that are children of the application object. The list holds copies of
        // the pointers, so deleting a translator does not upset the loop.
        for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }

private:
    std::optional<std::string> lang_;
};

TEST_F(MessageLanguageTest, FailuresAndRequestsSpeakTheLanguageOfTheLocale) {
    struct Case {
        const char* lang;
        std::u16string noCharacter;
        std::u16string noAnimation;
        std::u16string complete;
        // The entries of the character's own menu, the character not shown, and of its tray
        // icon's once shown.
        QStringList menu;
        QStringList tray;
    };
    const std::vector<Case> cases{
        {"C",
         u"No character is loaded under the ID \"Nobody\"",
         u"The character \"Tester\" has no animation \"Nope\"",
         u"Complete",
         {"Show", "Stop", "Mute"},
         {"Hide", "Stop", "Mute", "", "Quit"}},
        {"ru_RU.UTF-8",
         u"Персонаж с идентификатором «Nobody» не загружен",
         u"У персонажа «Tester» нет анимации «Nope»",
         u"Выполнен",
         {"Показать", "Остановить", "Без звука"},
         {"Скрыть", "Остановить", "Без звука", "", "Выход"}},
    };
    services_.quit = [] {};
    // Loaded once, before the first catalog is installed: the same character has to give its
    // messages and menus in each language in turn, so texts fixed at load time would fail the
    // second round.
    const ComPtr<IAgentCtlCharacterEx> character = LoadTester();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        SpeakIn(c.lang);
        ComPtr<IAgentCtlCharacter> none;
        EXPECT_TRUE(FAILED(Characters()->Character(WideString(u"Nobody").Get(), none.Put())));
        EXPECT_EQ(LastError(), c.noCharacter);
        ComPtr<IAgentCtlRequest> refused;
        EXPECT_EQ(character->Play(WideString(u"Nope").Get(), refused.Put()), E_INVALIDARG);
        EXPECT_EQ(LastError(), c.noAnimation);
        ComPtr<IAgentCtlRequest> loaded;
        // No time is advanced before the description is read, so the load must already be
        // complete. Unloading afterwards frees the ID L for the next round.
        ASSERT_EQ(Characters()->Load(WideString(u"L").Get(),
                                     OleVariant(WideString(u"/fake/tester.acs")).Raw(),
                                     loaded.Put()),
                  S_OK);
        WideString description;
        ASSERT_EQ(loaded->get_Description(description.Put()), S_OK);
        EXPECT_EQ(description.Str(), c.complete);
        EXPECT_EQ(Characters()->Unload(WideString(u"L").Get()), S_OK);

        // The character is still hidden, so its menu offers to show it. The popup is closed again
        // before the character is shown.
        QTest::mousePress(DisplayOf(character).Window(), Qt::RightButton);
        QMenu* menu = DisplayOf(character).Menu().Shown();
        ASSERT_NE(menu, nullptr);
        QStringList entries;
        for (const QAction* action : menu->actions()) {
            entries.push_back(action->text());
        }
        menu->hide();
        EXPECT_EQ(entries, c.menu);

        ComPtr<IAgentCtlRequest> shown;
        ASSERT_EQ(character->Show(OleVariant(1).Raw(), shown.Put()), S_OK);
        Advance(100);
        QMenu& tray = DisplayOf(character).Tray()->Menu();
        // The tray menu is not opened here, so the signal Qt sends before a menu opens is sent by
        // hand, and the entries are read after it.
        emit tray.aboutToShow();
        entries.clear();
        for (const QAction* action : tray.actions()) {
            entries.push_back(action->text());
        }
        EXPECT_EQ(entries, c.tray);
        ComPtr<IAgentCtlRequest> hidden;
        // The next round again expects the menu of a hidden character.
        ASSERT_EQ(character->Hide(OleVariant(1).Raw(), hidden.Put()), S_OK);
        Advance(100);
    }
}

} // namespace
} // namespace enginetest
