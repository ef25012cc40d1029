#pragma once
// Message boxes and beeps recorded instead of shown. Questions are answered
// from a queue (OK = true); an empty queue answers Cancel.

#include <deque>
#include <string>
#include <vector>

#include "platform/dialogs.h"

class RecordingDialogs : public Dialogs {
public:
    enum class Kind { Message, Question, Warning, Beep };
    struct Shown {
        Kind kind;
        std::string text;
        std::string title;
    };

    RecordingDialogs() { SetDialogs(this); }
    ~RecordingDialogs() override { SetDialogs(nullptr); }

    void ShowMessage(const std::string& text) override { shown.push_back({Kind::Message, text, ""}); }
    bool AskOkCancel(const std::string& text, const std::string& title) override
    {
        shown.push_back({Kind::Question, text, title});
        if (answers.empty())
            return false;
        bool ok = answers.front();
        answers.pop_front();
        return ok;
    }
    // From `saveChoices` while it holds some; else as AskOkCancel.
    SaveChoice AskSave(const std::string& text, const std::string& title) override
    {
        if (saveChoices.empty())
            return Dialogs::AskSave(text, title);
        shown.push_back({Kind::Question, text, title});
        const SaveChoice choice = saveChoices.front();
        saveChoices.pop_front();
        return choice;
    }
    void Warn(const std::string& text, const std::string& title) override
    {
        shown.push_back({Kind::Warning, text, title});
    }
    void Beep() override { shown.push_back({Kind::Beep, "", ""}); }

    // Queues the answers of the next questions, OK = true.
    void Answer(std::initializer_list<bool> oks) { answers.insert(answers.end(), oks); }

    int Count(Kind kind) const
    {
        int n = 0;
        for (const auto& s : shown)
            n += s.kind == kind;
        return n;
    }
    int Beeps() const { return Count(Kind::Beep); }
    // Every box, beeps left out.
    std::vector<Shown> Boxes() const
    {
        std::vector<Shown> boxes;
        for (const auto& s : shown)
            if (s.kind != Kind::Beep)
                boxes.push_back(s);
        return boxes;
    }
    // The texts of the plain messages and warnings, in order.
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> texts;
        for (const auto& s : shown)
            if (s.kind == Kind::Message || s.kind == Kind::Warning)
                texts.push_back(s.text);
        return texts;
    }
    void Clear()
    {
        shown.clear();
        answers.clear();
        saveChoices.clear();
    }

    std::vector<Shown> shown;
    std::deque<bool> answers;
    std::deque<SaveChoice> saveChoices;
};
