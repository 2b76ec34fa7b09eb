// CThemeController: the main window's theme. "stylecode.ini" in the user data
// folder holds the last pick (keys "stylecode", "stylecolor", "styleborder");
// the controller keeps the pick the window shows and feeds the theme service
// (services/hdrtheme.h) that every style sheet expansion reads.
#pragma once

class CThemeController
{
public:
    // The stored values: without the file theme 2, colour 0x5f5f5f and the
    // round design; a missing key reads as 0 / false.
    static int StoredCode();
    static int StoredColour();
    static bool StoredRound();

    // Takes the stored pick and hands it to the theme service.
    void Load();
    // Writes the pick to the file, keeps it and hands it to the theme service.
    void Store(int code, int colour, bool round);

    int Code() const { return m_iCode; }
    int Colour() const { return m_iColour; }
    bool Round() const { return m_bRound; }

private:
    int m_iCode = 0;
    int m_iColour = 0;
    bool m_bRound = false;
};
