#pragma once
// A dialog seam for tests: answers from a script and records what was asked.

#include "platform/Dialogs.h"

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QPrinter>
#include <QString>
#include <QStringList>
#include <concepts>
#include <functional>
#include <deque>
#include <utility>
#include <gtest/gtest.h>

class ScriptedDialogs : public TDialogs {
public:
    struct Message {
        QString text;
        QString caption;
        unsigned flags;
        QWidget *owner;
    };
    // Runs while a message box is up, as a real box that takes the focus
    // away from the window beneath it.
    std::function<void()> whileMessageShown;

    // Scripts, consumed in order. A call with no scripted answer fails the
    // test and cancels.
    std::deque<int> messageAnswers;
    std::deque<std::function<bool(TFileDialogState &)>> openAnswers;
    std::deque<std::function<bool(TFileDialogState &)>> saveAnswers;
    // The font dialog's answer: given the font, or the font and the colour.
    struct FontAnswer {
        std::function<bool(QFont &, QColor &)> answer;
        template <typename F>
            requires std::invocable<F &, QFont &, QColor &>
        FontAnswer(F f) : answer(std::move(f)) {}
        template <typename F>
            requires(std::invocable<F &, QFont &> && !std::invocable<F &, QFont &, QColor &>)
        FontAnswer(F f) : answer([f = std::move(f)](QFont &font, QColor &) mutable { return f(font); }) {}
    };
    std::deque<FontAnswer> fontAnswers;
    std::deque<std::function<int(QDialog *)>> modalAnswers;
    // The print dialog's answer: accepted, and with selection set when the
    // selection was chosen. It may change the printer, as the real one does.
    std::deque<std::function<bool(QPrinter &, bool &selection)>> printAnswers;
    std::deque<std::function<bool(QPrinter &)>> printerSetupAnswers;

    // Records.
    std::vector<Message> messages;
    std::vector<TFileDialogState> openRequests;
    std::vector<TFileDialogState> saveRequests;
    std::vector<QFont> fontRequests;
    std::vector<QColor> fontColourRequests;
    std::vector<QDialog *> modalForms;
    std::vector<bool> printRequests; // whether the selection choice was offered
    int printerSetupRequests = 0;
    int printPreviews = 0; // each paints the preview once, on the printer given

    // A scripted answer left over means a dialog the test expected never
    // came: the test fails, whatever it checked.
    ~ScriptedDialogs() override { ExpectAllAnswersUsed(); }

    void ExpectAllAnswersUsed() const {
        const std::pair<const char *, std::size_t> left[] = {
            {"message box", messageAnswers.size()},    {"open dialog", openAnswers.size()},
            {"save dialog", saveAnswers.size()},       {"font dialog", fontAnswers.size()},
            {"modal form", modalAnswers.size()},       {"print dialog", printAnswers.size()},
            {"printer setup dialog", printerSetupAnswers.size()},
        };
        for (const auto &[what, count] : left)
            if (count != 0)
                ADD_FAILURE() << count << " scripted " << what << " answer(s) never used";
    }

    template <typename Queue, typename Arg>
    static bool take(Queue &queue, Arg &arg, const char *what) {
        if (queue.empty()) {
            ADD_FAILURE() << "unexpected " << what;
            return false;
        }
        auto answer = std::move(queue.front());
        queue.pop_front();
        return answer(arg);
    }

    int MessageBox(QWidget *owner, const QString &text, const QString &caption, unsigned flags) override {
        messages.push_back({text, caption, flags, owner});
        if (whileMessageShown)
            whileMessageShown();
        if (messageAnswers.empty()) {
            ADD_FAILURE() << "unexpected message box: " << text.toStdString();
            return mb::IdCancel;
        }
        const int answer = messageAnswers.front();
        messageAnswers.pop_front();
        return answer;
    }
    bool OpenFile(QWidget *, TFileDialogState &state) override {
        openRequests.push_back(state);
        return take(openAnswers, state, "open dialog");
    }
    bool SaveFile(QWidget *, TFileDialogState &state) override {
        saveRequests.push_back(state);
        return take(saveAnswers, state, "save dialog");
    }
    bool ChooseFont(QWidget *, QFont &font, QColor &color) override {
        fontRequests.push_back(font);
        fontColourRequests.push_back(color);
        if (fontAnswers.empty()) {
            ADD_FAILURE() << "unexpected font dialog";
            return false;
        }
        FontAnswer answer = std::move(fontAnswers.front());
        fontAnswers.pop_front();
        return answer.answer(font, color);
    }
    int ShowModal(QDialog *form) override {
        modalForms.push_back(form);
        if (modalAnswers.empty()) {
            ADD_FAILURE() << "unexpected modal form " << form->metaObject()->className();
            return QDialog::Rejected;
        }
        auto answer = std::move(modalAnswers.front());
        modalAnswers.pop_front();
        // The form sees its show event, as when shown for real.
        form->setAttribute(Qt::WA_DontShowOnScreen);
        form->show();
        const int result = answer(form);
        form->hide();
        return result;
    }
    bool PrintDialog(QWidget *, QPrinter &printer, bool offerSelection, bool &selection) override {
        printRequests.push_back(offerSelection);
        selection = false;
        if (printAnswers.empty()) {
            ADD_FAILURE() << "unexpected print dialog";
            return false;
        }
        auto answer = std::move(printAnswers.front());
        printAnswers.pop_front();
        const bool accepted = answer(printer, selection);
        if (selection && !offerSelection)
            ADD_FAILURE() << "the selection was chosen but not offered";
        return accepted;
    }
    bool PrinterSetupDialog(QWidget *, QPrinter &printer) override {
        ++printerSetupRequests;
        return take(printerSetupAnswers, printer, "printer setup dialog");
    }
    void PrintPreview(QWidget *, QPrinter &printer, const std::function<void(QPrinter &)> &paint) override {
        ++printPreviews;
        paint(printer);
    }

};
