// Writing the string table back into a translation file.

#include "app/frmMain.h"
#include "common/untErrors.h"
#include "common/untGlobal.h"
#include "common/untText.h"
#include "langfile/langformat.h"

void TFormMain::SaveStrings(const QString& FileName) {
  try {
    QString Text;
    for (int I = 0; I < lvStrings->RowCount(); ++I) {
      const QTreeWidgetItem* Row = lvStrings->Row(I);
      const QString Caption = TListView::Caption(Row);
      const QString Current = TListView::SubItem(Row, 1);
      Text += PadId(Caption, intMaxIdLen);
      if (!IsBlank(Caption) && !IsBlank(Current))
        Text += QLatin1String("= ");
      Text += Current;
      Text += QLatin1String("\r\n");
    }
    if (Global->SaveTextFile(FileName, Text)) {
      blnSaved = true;
      btnSave->setEnabled(false);
      UpdateLangFileRow(FileName);
    }
  } catch (const std::exception& E) {
    Global->ReportError(QStringLiteral("durante il salvataggio delle stringhe nel file ") +
                            FileName,
                        ErrorMessage(E));
  }
}
