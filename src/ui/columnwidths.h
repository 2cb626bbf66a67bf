#pragma once
// The widths of the string table's columns. A column the user sized keeps that
// width. The others fit the table's width: the identifier column fits the
// longest identifier of the table, measured with the table's font, up to a
// quarter of the table's width; the text columns share what is left equally.

#include <QList>
#include <QObject>

class TStringView;

class TColumnWidths : public QObject {
  Q_OBJECT
public:
  // The identifier column and the two text columns.
  static constexpr int ColumnCount = 3;
  // The narrowest a fitted text column gets.
  static constexpr int MinTextWidth = 40;

  // Fits the columns of View, which shows its model already.
  explicit TColumnWidths(TStringView* View);

  // Gives the columns their widths for the table's present width and rows.
  void Fit();
  // The widths the user gave the columns, 0 for a column that fits.
  QList<int> UserWidths() const { return UserSet; }
  // Takes widths the user gave the columns (0 for a column that fits) and fits
  // the others.
  void SetUserWidths(const QList<int>& Widths);

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
  void KeepUserWidth(int Column, int Width);
  int IdWidth();
  // The row of the longest identifier, -1 when there is none; the rows not yet
  // looked at are looked at once.
  int LongestIdRow();

  TStringView* View;
  QList<int> UserSet;
  bool Fitting = false;
  // The rows looked at for the longest identifier, and the row that has it.
  int RowsSeen = 0;
  int LongestRow = -1;
};
