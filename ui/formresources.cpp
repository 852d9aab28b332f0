/*
 * Supplies the program's two window descriptions and finds a form's description by exact class
 * name, returning null when none matches.
 */
#include "ui/application.h"

std::vector<const FormDescription *> Application::programFormResources()
{
    return {&fVelmoraDescription(), &fHelpDescription()};
}

const FormDescription *Application::findFormResource(const std::string &className) const
{
    for (const FormDescription *description : m_formResources)
        if (className == description->className)
            return description;
    return nullptr;
}
