-- Built-in explanation entries about the explanation dictionary itself and
-- about printing. The search of the start window finds them.

INSERT INTO "Dictionary" ("caption", "content", "fldName", "source", "defContent") VALUES (
'Explanations',
'<p>Beside every tool this panel explains the part of the tool you are working on. Move the mouse over a field, click into it or open a tab, and its explanation appears here.</p>
<ul>
<li><b>Edit ...</b> opens the explanation in the dictionary editor, so you can add your own notes or rewrite it in your own words. Your version is kept apart from the built-in text, which you can always get back.</li>
<li><b>Print!</b> shows the explanation in a print preview.</li>
<li>The cross in the corner hides the explanation until you point at the next field.</li>
</ul>',
'ExplanationPanel', '',
'<p>Beside every tool this panel explains the part of the tool you are working on.</p>');

INSERT INTO "Dictionary" ("caption", "content", "fldName", "source", "defContent") VALUES (
'Your own explanations',
'<p>The explanations are written in HTML: wrap paragraphs in <code>&lt;p&gt;</code>, mark words as <b>bold</b> with <code>&lt;b&gt;</code> and start a list with <code>&lt;ul&gt;</code>.</p>
<p>When you change a built-in explanation, Vellumory stores your version in a dictionary of its own and shows it from then on. Entries you create yourself live in your personal dictionary; type a word into the search field of the start window and choose <i>Create new ...</i> to add one.</p>',
'DictionaryEditor', '',
'<p>The explanations are written in HTML.</p>');

INSERT INTO "Dictionary" ("caption", "content", "fldName", "source", "defContent") VALUES (
'Printing a page',
'<p>The print preview shows the page exactly as it will be printed, with its title above it. <b>Print!</b> (or the Return key) opens the print dialog of your system; there you choose a printer or save the page as a PDF file. The preview stays open, so you can print the page again.</p>',
'PrintPreview', '',
'<p>The print preview shows the page as it will be printed.</p>');
