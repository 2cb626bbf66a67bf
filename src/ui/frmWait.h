#pragma once
// The small always-on-top window that shows what a long operation is doing and
// how far it has got.

#include <QLabel>
#include <QProgressBar>
#include <QWidget>
#include <cstdint>

class TFormWait : public QWidget {
  Q_OBJECT
public:
  explicit TFormWait(QWidget* Parent = nullptr);

  QLabel* Image1;
  QLabel* labActivity;
  QLabel* labPerc;
  QProgressBar* pbProgress;

  void FormCreate();
  void ShowWait(QWidget* Owner, const QString& Caption);
  void SetActivity(const QString& Activity);
  void SetProgress(int64_t Done, int64_t Total);
};

extern TFormWait* FormWait;
