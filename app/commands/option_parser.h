#pragma once
// The command line's options and arguments without Qt, so that a command
// loads no more than the core: the rules and messages the program has
// always had.
//   --name VALUE, --name=VALUE    a long option; "--" ends the options
//   -n VALUE, -nVALUE, -n=VALUE   a short one; -abc is -a -b -c, unless the
//                                 words are long ones (SingleDashWords::Long:
//                                 -platform, -platform=xcb)
//   -                             an argument (standard output or input)
// An option given twice keeps its last value.

#include <string>
#include <vector>

class OptionParser {
public:
    enum class SingleDashWords { ShortOptions, Long };

    // How "-word" reads (ShortOptions unless set).
    void SetSingleDashWords(SingleDashWords mode) { m_singleDash = mode; }
    // One option under all its `names` (without dashes); `takesValue` for
    // one that is followed by its value.
    void AddOption(std::vector<std::string> names, bool takesValue = false);

    // Reads `arguments`, the program's name first (skipped). False when an
    // option is unknown, lacks its value or has a value it does not take;
    // ErrorText() then says which. The options found before stay readable.
    bool Parse(const std::vector<std::string>& arguments);

    // Whether the option under any of its names was given.
    bool IsSet(const std::string& name) const;
    // Its last value; empty when it was not given.
    std::string Value(const std::string& name) const;
    const std::vector<std::string>& Positional() const { return m_positional; }
    // The first letter small and no full stop: "unknown option 'x'",
    // "unknown options: y, e", "missing value after '--year'",
    // "unexpected value after '--data-only'".
    std::string ErrorText() const;

private:
    struct Option {
        std::vector<std::string> Names;
        bool TakesValue = false;
        std::vector<std::string> Values;
        bool Found = false;
    };
    Option* Find(const std::string& name);
    const Option* Find(const std::string& name) const;
    // Marks `name` found, or notes it as unknown (false).
    bool Found(const std::string& name);
    // The value of `name` from "=value" in `argument` or from the next argument.
    bool TakeValue(const std::string& name, const std::string& argument, size_t& next,
                   const std::vector<std::string>& arguments);

    SingleDashWords m_singleDash = SingleDashWords::ShortOptions;
    std::vector<Option> m_options;
    std::vector<std::string> m_positional;
    std::vector<std::string> m_unknown;
    std::string m_error;
};
