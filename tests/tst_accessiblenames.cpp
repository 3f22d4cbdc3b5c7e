/*
 * Opens the whole program on private settings, picks one window per data row and walks through all
 * its child widgets by way of Qt's accessibility interfaces. Widgets whose role is one the user
 * operates must have a name that is not blank. The offenders are gathered first and reported
 * together.
 */
#include "support/DialogTesting.h"
#include "support/ScriptedPrompts.h"
#include "support/TestSettings.h"
#include "ui/MainWindow.h"
#include "ui/NewBotDialog.h"
#include "ui/OptionsDialog.h"
#include "ui/StartupWindow.h"
#include "ui/UserFlagsDialog.h"
#include "ui/UserInfoDialog.h"

#include <QAccessible>
#include <QTest>

// Every control of every window has a name a screen reader can say: its caption, or an
// accessible name where it shows none.
class TestAccessibleNames : public QObject
{
    Q_OBJECT

private slots:
    void everyControlIsNamed_data();
    void everyControlIsNamed();
};

void TestAccessibleNames::everyControlIsNamed_data()
{
    QTest::addColumn<QString>("window");
    // These strings are both the row names and the keys of the window table in the test, so a new
    // window needs an entry in both places.
    for (const char* window : {"main", "options", "new bot", "user flags", "user information", "startup"})
        QTest::newRow(window) << QString::fromUtf8(window);
}

void TestAccessibleNames::everyControlIsNamed()
{
    QFETCH(QString, window);
    // Declared before the program, which reads its settings when it is built; being destroyed in
    // reverse order, the program also goes before the settings do.
    TestSettings settings;
    ScriptedPrompts prompts;
    TestProgram windows;
    const QHash<QString, QWidget*> byName{
        {"main", windows.mainWindow()},
        {"options", windows.optionsDialog()},
        {"new bot", windows.newBotDialog()},
        {"user flags", windows.program.userFlagsDialog()},
        {"user information", windows.program.userInfoDialog()},
        {"startup", windows.startupWindow()},
    };
    QWidget* shown = byName.value(window);
    // Also catches a row whose name has no entry in the table, since value() then gives null.
    QVERIFY(shown);

    // Roles outside this set, such as plain labels, are passed over. A new kind of control is
    // checked only once its role is listed here.
    const QSet<QAccessible::Role> controls{
        QAccessible::PushButton,     QAccessible::CheckBox,   QAccessible::RadioButton, QAccessible::EditableText,
        QAccessible::List,           QAccessible::ComboBox,   QAccessible::SpinBox,     QAccessible::ButtonMenu,
        QAccessible::ButtonDropDown, QAccessible::Slider,     QAccessible::Table,       QAccessible::Tree,
        QAccessible::Link,           QAccessible::PageTabList};
    QStringList unnamed;
    // The search is recursive and includes hidden widgets, so pages that are not in front are
    // checked too.
    for (QWidget* widget : shown->findChildren<QWidget*>()) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        if (!accessible || !controls.contains(accessible->role()))
            continue;
        // A name of blanks counts as none. The parent used in the report is never null, because
        // each widget found is a descendant of the window.
        if (accessible->text(QAccessible::Name).trimmed().isEmpty())
            unnamed.append(widget->objectName() + QLatin1Char('/') + widget->parent()->objectName() +
                           QStringLiteral(" (") + QString::fromUtf8(widget->metaObject()->className()) +
                           QLatin1Char(')'));
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(QStringLiteral("without a name: ") + unnamed.join(QStringLiteral(", "))));
}

QTEST_MAIN(TestAccessibleNames)
#include "tst_accessiblenames.moc"
