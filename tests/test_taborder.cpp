// The order in which Tab and Shift+Tab go through the controls of the window:
// the file list and its buttons, the string table with its search, then the
// editing panel from the edit box to the check box and the offer to double the
// apostrophes, and round again; what is disabled or hidden is passed by.

#include "app/frmMain.h"
#include "support/LangFolder.h"
#include "support/LoadedTable.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

using TControls = std::vector<QWidget*>;

// The window with a file of two rows loaded, its first row shown and the window
// active.
struct TLoadedWindow {
  TLoadedWindow() {
    Form = ShowLoaded(Fixture, AnsiLines({"  SPrima = 'Prima';", "  SSeconda = 'Seconda';"}),
                      AnsiLines({}));
    ActivateWindow(Form);
    Form->lvStrings->SelectRow(0);
  }
  TWindowFixture Fixture;
  TFormMain* Form = nullptr;
};

// The controls that the key visits from the focused one, Count presses long.
TControls Walk(Qt::KeyboardModifiers Modifiers, size_t Count) {
  TControls Visited;
  for (size_t Press = 0; Press < Count; ++Press) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Modifiers);
    Visited.push_back(QApplication::focusWidget());
  }
  return Visited;
}

void Type(TFormMain* Form, const QString& Text) {
  Form->memEditString->setFocus();
  QTest::keyClicks(Form->memEditString, Text);
}

TEST(TabOrderTest, TabGoesRoundTheEnabledControlsAndShiftTabBack) {
  struct TCase {
    const char* Name;
    std::function<void(TFormMain*)> Prepare;
    std::function<TControls(const TFormMain*)> Round;
  } const Cases[] = {
      // Save and Undo are disabled with nothing applied and are passed by.
      {"a row shown", [](TFormMain*) {},
       [](const TFormMain* F) {
         return TControls{F->lvLangFiles,   F->lvStrings, F->labedtSearch,  F->btnFind,
                          F->memEditString, F->btnApply,  F->chkCheckSintax};
       }},
      {"a file of the list selected",
       [](TFormMain* F) { SelectLangFile(F, QStringLiteral("italiano.paslng")); },
       [](const TFormMain* F) {
         return TControls{F->lvLangFiles,   F->btnOpen,   F->btnNew,        F->btnBackup,
                          F->btnDelete,     F->lvStrings, F->labedtSearch,  F->btnFind,
                          F->memEditString, F->btnApply,  F->chkCheckSintax};
       }},
      // Typed text enables Save; Undo stays disabled.
      {"text typed", [](TFormMain* F) { Type(F, QStringLiteral("x")); },
       [](const TFormMain* F) {
         return TControls{F->lvLangFiles,   F->lvStrings, F->labedtSearch, F->btnFind,
                          F->memEditString, F->btnApply,  F->btnSave,      F->chkCheckSintax};
       }},
      {"an edit applied",
       [](TFormMain* F) {
         Type(F, QStringLiteral("Primo"));
         QTest::keyClick(F->memEditString, Qt::Key_Return);
       },
       [](const TFormMain* F) {
         return TControls{F->lvLangFiles, F->lvStrings,     F->labedtSearch,
                          F->btnFind,     F->memEditString, F->btnApply,
                          F->btnUndo,     F->btnSave,       F->chkCheckSintax};
       }},
      {"the offer to double the apostrophes shown",
       [](TFormMain* F) { Type(F, QStringLiteral("It's")); },
       [](const TFormMain* F) {
         return TControls{F->lvLangFiles, F->lvStrings,      F->labedtSearch,
                          F->btnFind,     F->memEditString,  F->btnApply,
                          F->btnSave,     F->chkCheckSintax, F->lnkDoubleApostrophes};
       }},
  };
  for (const TCase& Case : Cases) {
    TLoadedWindow Window;
    Case.Prepare(Window.Form);
    const TControls Round = Case.Round(Window.Form);
    Window.Form->lvLangFiles->setFocus(Qt::TabFocusReason);
    TControls Forward(Round.begin() + 1, Round.end());
    Forward.push_back(Round.front());
    EXPECT_EQ(Walk(Qt::NoModifier, Round.size()), Forward) << Case.Name;
    const TControls Backward(Round.rbegin(), Round.rend());
    EXPECT_EQ(Walk(Qt::ShiftModifier, Round.size()), Backward) << Case.Name;
  }
}

} // namespace
