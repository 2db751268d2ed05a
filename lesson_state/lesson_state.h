// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "list_holder.h"
#include "picture_holder.h"

#include <QChar>
#include <QObject>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace zorna {

class Content_Store;

// What passes between the windows, under real names, over the store's
// holders (which stay the lesson's data), and the few actions that more
// than one window needs. A window asks another for something only through
// an action here; the root connects each request to the window that answers.
// Knows no widget and no window.
class Lesson_State : public QObject {
    Q_OBJECT
public:
    Lesson_State(Content_Store& store, QChar decimal_separator);

    Content_Store& Store() { return store_; }
    const Content_Store& Store() const { return store_; }
    // The user's, from the system locale.
    QChar Decimal_Separator() const { return decimal_separator_; }

    // --- carried between the windows
    // The glossary term shown last, as a list position.
    double Glossary_Term_Position() const;
    void Set_Glossary_Term_Position(int position);
    // The task whose clock runs: a task number, or a list position where the
    // lesson window or the way back wrote one.
    double Clock_Task() const;
    void Set_Clock_Task(int task);
    // The focus view's size, remembered for its next opening.
    double Focus_Size_Position() const;
    void Remember_Focus_Size(const QString& points, int position);
    // The student's answer to a task (1-based).
    QString Answer(int task) const;
    void Set_Answer(int task, const QString& text);
    // The applied look: the appearance rows every window reads.
    List_Holder& Look();
    const List_Holder& Look() const;
    qint32 Look_Colour(int row) const;

    // --- actions more than one window needs
    // Gives the look rows, with this font, to every window that shows them.
    void Apply_Look(const QString& font_name);
    void Open_Focus_View(const QString& text, bool locked, int size_position);
    // The picture at its natural size; an empty outer size leaves the viewer's margins.
    void Show_Picture(const Picture_Holder& picture, QSizeF size, QSizeF outer = {});
    void Open_Appearance();
    void Open_Chooser();
    // A task chosen outside the tasks window, as a position of its task list.
    void Choose_Task(int position);
    // The caption of the tasks window's "all tasks" entry, from the setup file.
    void Set_All_Tasks_Caption(const QString& caption);
    // The lesson window read the setup file: every window applies its switches.
    void Announce_Start_Switches();
    // The tasks window comes in front of the lesson window, which then goes;
    // after that the task work starts.
    void Bring_Tasks_Window();
    void Start_Task_Work();
    // Back from the tasks window to the lesson window.
    void Return_To_Lesson();
    // Ends the program at once: every window closes, nothing else runs.
    void End_Program();
    bool Ended() const { return ended_; }

signals:
    void Look_Applied();
    void Focus_View_Wanted(const QString& text, bool locked, int size_position);
    void Picture_Wanted(const Picture_Holder& picture, QSizeF size, QSizeF outer);
    void Appearance_Wanted();
    void Chooser_Wanted();
    void Task_Chosen(int position);
    void All_Tasks_Caption_Given(const QString& caption);
    void Start_Switches_Due();
    void Tasks_Window_Wanted();
    void Task_Work_Due();
    void Lesson_Window_Wanted();
    void Program_Ending();

private:
    Content_Store& store_;
    QChar decimal_separator_;
    bool ended_ = false;
};

} // namespace zorna
