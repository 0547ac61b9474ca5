/*
 * Tries once more to write the library changes held in no file. If any remain, it asks the user,
 * in the singular or plural, whether the window's close may end the program.
 */
#include "core/StandaloneClosing.h"

#include "arrangements/ChangesInNoFile.h"
#include "kit/QuestionBoxService.h"

bool StandaloneClosing::mayEnd()
{
    // Retrying first means changes that can now be saved neither count nor prompt a question.
    ChangesInNoFile::tryToSaveThem();
    const int changes = ChangesInNoFile::count();

    if (changes == 0)
        return true;

    // Three changes read "3 changes to the library are in no file"; one reads "1 change ... is".
    const bool one = changes == 1;
    const auto text = (one ? juce::String ("1 change") : juce::String (changes) + " changes") + " to the library "
                    + (one ? "is" : "are") + " in no file: neither the library nor your folder could take "
                    + (one ? "it" : "them") + ". Closing this window ends the plug-in, and " + (one ? "the change" : "the changes")
                    + " with it.\n\nKeep the window open to SAVE the library elsewhere from the LIBRARY page, or end anyway?";

    // The question box's answer is returned as whether the close may go on.
    return QuestionBoxService::current().goesOn ({ "Library changes in no file", text, "KEEP OPEN", "END ANYWAY" });
}
