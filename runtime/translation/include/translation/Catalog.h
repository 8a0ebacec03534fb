// SPDX-License-Identifier: GPL-3.0-or-later
// The catalog of the program's and acstool's messages in the languages they are translated
// into (Russian), built into each program, so that a program copied anywhere still speaks the
// user's language.
#pragma once

namespace translation {

// Makes Tr speak the language of the user's locale (LC_ALL, LC_MESSAGES, LANG, and LANGUAGE
// among the languages of a locale other than "C") when the catalog holds it; English otherwise.
// Needs the application object.
void InstallCatalog();

} // namespace translation
