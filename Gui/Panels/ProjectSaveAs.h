// Saving a project: under its own name, or under one asked for,
// and never dropping the job that its file holds without a question.
#pragma once

#include "Host/Document.h"

#include <QtCore/QStringList>

#include <vector>

namespace CindralGui {

/// Saved as a project, or holding the parts of a job and never saved: its file must end in ".kest".
bool isProject(const Host::Document& document);

/// Whether writing the document to this file replaces a project that holds a job with one that holds none,
/// since the job is not accepted. Without a path, at the document's own file.
bool wouldDropJob(const Host::Document& document, const std::string& path = {});
/// Asks before the documents' files are replaced with ones without their jobs. True when they may be.
bool mayDropJobs(const std::vector<Host::Document>& documents);
/// The sentence that says which files lose their jobs and why.
QString droppedJobsText(const QStringList& files);

/// Asks for a name and saves the document under it. False when the user cancels, or when the save fails,
/// which the user is told.
bool saveProjectAs(const Host::Document& document);
/// Asks for a name and writes a copy of the document there, with the job that a save would write. The
/// document keeps its own file, and stays modified or not as it was. False as for saveProjectAs().
bool saveProjectCopy(const Host::Document& document);
/// Under its own name if it has one that ends in ".kest", otherwise as saveProjectAs(). Asks first when the
/// job would be dropped, unless the user has already agreed to that.
bool saveProject(const Host::Document& document, bool jobMayBeDropped = false);

enum class UnsavedChanges { Save, Discard, Cancel };
/// Asks what becomes of the document's unsaved changes before it is closed, with a word on a job it would
/// lose.
UnsavedChanges askAboutUnsavedChanges(const Host::Document& document, const QString& title);
/// The file name, or the label of a document that has none.
QString shownName(const Host::Document& document);

} // namespace CindralGui
