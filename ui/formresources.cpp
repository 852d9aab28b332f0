#include "ui/application.h"

const FormDescription *Application::findFormResource(const std::string &className) const
{
    for (const FormDescription *description : {&fVelmoraDescription(), &fHelpDescription()})
        if (className == description->className)
            return description;
    for (const FormDescription *description : m_extraResources)
        if (className == description->className)
            return description;
    return nullptr;
}
