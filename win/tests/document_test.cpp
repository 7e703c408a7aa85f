int dummy_document_test;
