#include "ui/application.h"

std::vector<const FormDescription *> Application::programFormResources()
{
    return {&fVelmoraDescription(), &fHelpDescription()};
}

void Application::addFormResource(const FormDescription &description)
{
    if (findFormResource(description.className))
        throw FormError(std::string("window class ") + description.className + " has a stored description already");
    m_formResources.push_back(&description);
}

const FormDescription *Application::findFormResource(const std::string &className) const
{
    for (const FormDescription *description : m_formResources)
        if (className == description->className)
            return description;
    return nullptr;
}
