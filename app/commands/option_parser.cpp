/*
 * Sorts a command line into options, their values and plain arguments. Options have to be added
 * before Parse, which looks names up in that table as it meets them. Parse goes on after a bad
 * word, so ErrorText can list several unknown names at once. Nothing is cleared between calls, so
 * one parser reads one command line.
 */
#include "app/commands/option_parser.h"

#include <utility>

void OptionParser::AddOption(std::vector<std::string> names, bool takesValue)
{
    Option option;
    option.Names = std::move(names);
    option.TakesValue = takesValue;
    m_options.push_back(std::move(option));
}

// The pointer goes into m_options, so a later AddOption can leave it dangling.
OptionParser::Option* OptionParser::Find(const std::string& name)
{
    for (Option& option : m_options)
        for (const std::string& known : option.Names)
            if (known == name)
                return &option;
    return nullptr;
}

const OptionParser::Option* OptionParser::Find(const std::string& name) const
{
    return const_cast<OptionParser*>(this)->Find(name);
}

bool OptionParser::Found(const std::string& name)
{
    if (Option* option = Find(name)) {
        option->Found = true;
        return true;
    }
    m_unknown.push_back(name);
    return false;
}

bool OptionParser::TakeValue(const std::string& name, const std::string& argument, size_t& next,
                             const std::vector<std::string>& arguments)
{
    Option* option = Find(name);
    if (!option)
        return true;
    const size_t assign = argument.find('=');
    if (!option->TakesValue) {
        if (assign == std::string::npos)
            return true;
        m_error = "unexpected value after '" + argument.substr(0, assign) + "'";
        return false;
    }
    if (assign != std::string::npos) {
        option->Values.push_back(argument.substr(assign + 1));
        return true;
    }
    // `next` is Parse's loop index: moving it on keeps the value from being read again as an
    // option. The value is taken even when it starts with a dash.
    if (++next == arguments.size()) {
        m_error = "missing value after '" + argument + "'";
        return false;
    }
    option->Values.push_back(arguments[next]);
    return true;
}

bool OptionParser::Parse(const std::vector<std::string>& arguments)
{
    bool good = true;
    bool onlyArguments = false;
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A lone dash and an empty argument count as plain arguments; the size test also guards
        // argument[1] below.
        if (onlyArguments || argument.size() < 2 || argument[0] != '-') {
            m_positional.push_back(argument);
            continue;
        }
        if (argument == "--") {
            onlyArguments = true;
            continue;
        }
        if (argument[1] == '-' || m_singleDash == SingleDashWords::Long) {
            const size_t start = argument[1] == '-' ? 2 : 1;
            // In --pdf=a.pdf the = is at 5, so 5 - 2 = 3 letters give pdf. Without an = the count
            // is huge and substr stops at the end.
            const std::string name = argument.substr(start, argument.find('=') - start);
            if (!Found(name) || !TakeValue(name, argument, i, arguments))
                good = false;
            continue;
        }
        // -abc: each letter an option, until one that takes the rest as its value.
        std::string name;
        bool valueFound = false;
        for (size_t at = 1; at < argument.size(); ++at) {
            name = argument.substr(at, 1);
            if (!Found(name)) {
                good = false;
                continue;
            }
            const bool last = at + 1 == argument.size();
            Option* option = Find(name);
            if (option->TakesValue) {
                if (!last) {
                    // Both -n=5 and -n5 give 5: only the first has an = to skip.
                    option->Values.push_back(argument.substr(argument[at + 1] == '=' ? at + 2 : at + 1));
                    valueFound = true;
                }
                break;
            }
            // Leaves the flag in `name`, so that TakeValue below meets the = and reports the
            // unexpected value.
            if (!last && argument[at + 1] == '=')
                break;
        }
        // For -n 5 the letters are used up without a value, so it comes from the next argument.
        if (!valueFound && !TakeValue(name, argument, i, arguments))
            good = false;
    }
    return good;
}

// Also true for an option whose value was missing, since Found runs before TakeValue.
bool OptionParser::IsSet(const std::string& name) const
{
    const Option* option = Find(name);
    return option && option->Found;
}

std::string OptionParser::Value(const std::string& name) const
{
    const Option* option = Find(name);
    return option && !option->Values.empty() ? option->Values.back() : std::string();
}

std::string OptionParser::ErrorText() const
{
    // A value error hides the unknown names; of several value errors the last one is kept.
    if (!m_error.empty())
        return m_error;
    if (m_unknown.size() == 1)
        return "unknown option '" + m_unknown[0] + "'";
    std::string text;
    for (const std::string& name : m_unknown)
        text += (text.empty() ? "unknown options: " : ", ") + name;
    return text;
}
