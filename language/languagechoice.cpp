#include "languagechoice.h"

#include <algorithm>
#include <cctype>

namespace {
std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The language part of a tag: "en" of "en-US", "en_GB.UTF-8" or "EN".
std::string languagePart(const std::string& tag) { return lower(tag.substr(0, tag.find_first_of("-_.@"))); }

std::optional<Language> languageNamed(const std::string& tag)
{
    const std::string language = languagePart(tag);
    if (language == "en")
        return Language::English;
    if (language == "pt")
        return Language::Portuguese;
    return std::nullopt;
}
} // namespace

LanguageOption takeLanguageOption(const std::vector<std::string>& arguments)
{
    static const std::string option = "--lang";
    LanguageOption result;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        std::string value;
        if (argument == option) {
            if (i + 1 == arguments.size()) {
                result.error = "--lang needs a language: en or pt";
                return result;
            }
            value = arguments[++i];
        } else if (argument.rfind(option + "=", 0) == 0) {
            value = argument.substr(option.size() + 1);
        } else {
            result.rest.push_back(argument);
            continue;
        }
        result.language = languageNamed(value);
        if (!result.language) {
            result.error = "unknown language '" + value + "' for --lang (use en or pt)";
            return result;
        }
    }
    return result;
}

Language languageOfEnvironment(const std::vector<std::string>& uiLanguages, const std::string& messagesLocale)
{
    const auto ownTexts = [](const std::string& language) { return language == "c" || language == "posix"; };
    if (ownTexts(languagePart(messagesLocale)) || uiLanguages.empty())
        return Language::Portuguese;
    const std::string first = languagePart(uiLanguages.front());
    return first == "pt" || ownTexts(first) || first.empty() ? Language::Portuguese : Language::English;
}
