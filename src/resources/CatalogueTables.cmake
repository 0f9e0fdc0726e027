# The names of the embedded catalogue tables (file names of the generator's output).
set(PARDEX_CATALOGUE_TABLES
  PARTNO_
  ARTICLES_DACH ARTICLES_EMEA ARTICLES_GCN ARTICLES_IN
  ARTICLES_NAM ARTICLES_NAS ARTICLES_SAM ARTICLES_SEA
  ProgramStrings
  AccDataArticleIDtoLink BNN_ID TYPE_ PACKINGUNIT_ SORTTYPE_ BTN_ PIC_ SYM_ XYNO_
  TREENODES_ QuobelNodeID NodeNames
  TreeNode1 TreeNode2 TreeNode3 TreeNode4 TreeNode5
  PartNoIDCodeTool RelDataSheet PRICEUSERS PartNo_Quenlot
  LFP_EMEA LFP_NAM LFP_GCN LFP_DACH LFP_NAS LFP_SEA LFP_IN LFP_SAM
  AccDataLinkToAccArticleIDListPR AccGroupID AccTXT
  ZweiZeiligerIDCode LBStartIDCode ProductStrings OUTDATEDPRODUCTS
  UNITID VALMAX VALMIN X_PARTNO
  FixedArticles
)
