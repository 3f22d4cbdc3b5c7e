#pragma once

#include <QLabel>

// A label for a number that changes many times a second, such as the user count during a
// flood of joins and parts. Its size fits any number of up to seven digits and does not follow
// the text, so a new number repaints the label alone: a label whose size follows its text lays
// the whole window out again, and repaints it, on each change.
class CountLabel : public QLabel
{
    Q_OBJECT

public:
    explicit CountLabel(QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void fitSize();
};
