#pragma once

class QString;
class QWidget;

// How the program asks its exit question and ends; tools and tests give their own.
class ProgramPolicy
{
  public:
    virtual ~ProgramPolicy() = default;
    // A Yes/No question; true for Yes.
    virtual bool ask(QWidget* owner, const QString& text, const QString& caption) = 0;
    // Ends the process.
    virtual void endProgram() = 0;
};

// The program's own: a Yes/No box with the question icon, and the process ends at once.
class BoxProgramPolicy : public ProgramPolicy
{
  public:
    bool ask(QWidget* owner, const QString& text, const QString& caption) override;
    void endProgram() override;
};
