#pragma once
// Which language the windows speak: Portuguese, their own, on a Portuguese
// desktop and under the C and POSIX locales; English, the better fallback,
// for every other desktop language; or the one --lang asks for. Plain C++, no Qt.

#include <optional>
#include <string>
#include <vector>

enum class Language { Portuguese, English };

struct LanguageOption {
    std::optional<Language> language;  // what --lang asked for; the last one counts
    std::vector<std::string> rest;     // the other arguments, in their order
    std::string error;                 // set when a --lang is malformed
};

// Takes "--lang en", "--lang=en", "--lang pt" (a region such as en_GB or
// pt-BR is accepted) out of the arguments that follow the program's name.
LanguageOption takeLanguageOption(const std::vector<std::string>& arguments);

// Portuguese when the first of the user's languages (QLocale's uiLanguages:
// "pt-BR", "en-US", "de", ...) is Portuguese or C, when there is none, or when
// the messages locale (the first set of LC_ALL, LC_MESSAGES, LANG) is C or
// POSIX, which ask for the program's own texts as in gettext; English otherwise.
Language languageOfEnvironment(const std::vector<std::string>& uiLanguages, const std::string& messagesLocale);
