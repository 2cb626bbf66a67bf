// Percentages and the progress bar of the global services object.

#include "common/untErrors.h"
#include "common/untGlobal.h"

#include <QLabel>
#include <QProgressBar>
#include <algorithm>
#include <climits>

namespace {

QString PartOfTotal(int64_t Part, int64_t Total) {
  return QStringLiteral(" (") + QString::number(Part) + QLatin1Char('/') + QString::number(Total) +
         QLatin1Char(')');
}

// The number that a text begins with; 0 when it begins with none.
int LeadingNumber(const QString& Text) {
  qsizetype Digits = 0;
  // At most nine digits are taken, so toInt cannot overflow. The test against 128 keeps out digits
  // of other scripts, which isDigit accepts. "45%" gives 45.
  while (Digits < Text.size() && Digits < 9 && Text[Digits].isDigit() &&
         Text[Digits].unicode() < 128)
    ++Digits;
  return Text.left(Digits).toInt();
}

} // namespace

int32_t TGlobal::Percent(int64_t Total, int64_t Part) {
  try {
    if (Total == 0)
      return 0;
    int64_t Scaled = 0;
    // Multiplying before dividing keeps the precision: 1 of 3 is 100 / 3, so 33. The smallest
    // int64_t divided by -1 is the one quotient that does not fit, and the division would be
    // undefined.
    if (__builtin_mul_overflow(Part, int64_t(100), &Scaled) || (Total == -1 && Scaled == INT64_MIN))
      throw EOrvaneError(QStringLiteral("Overflow aritmetico"));
    return static_cast<int32_t>(Scaled / Total);
  } catch (const std::exception& E) {
    ReportError(QStringLiteral("durante il calcolo del valore percentuale percentuale") +
                    PartOfTotal(Part, Total),
                ErrorMessage(E));
    return 0;
  }
}

void TGlobal::UpdateProgressBar(QProgressBar* Bar, QLabel* PercLabel, int64_t Total, int64_t Part) {
  try {
    // Only the upper end is limited: 5 of 4 gives 125 and is shown as 100.
    const int32_t Value = std::min(Percent(Total, Part), 100);
    Bar->setValue(Value);
    if (PercLabel) {
      // The old number must be read before setText replaces it; the label is then repainted at
      // once only when the number changed.
      const int Shown = LeadingNumber(PercLabel->text());
      PercLabel->setText(QString::number(Value) + QLatin1Char('%'));
      if (Value != Shown)
        PercLabel->repaint();
    }
    // Lets waiting events run, so timers and other handlers may be called before this returns.
    ProcessMessages();
  } catch (const std::exception& E) {
    ReportError(QStringLiteral("durante l'aggiornamento della barra di progressione") +
                    PartOfTotal(Part, Total),
                ErrorMessage(E));
  }
}
